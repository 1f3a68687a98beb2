/*
 * Implements the object values: new ids, default objects by type code, comparison of values, and
 * the local files an object names. Comparison reads each Q_PROPERTY of the shared frame and of the
 * kind's gadget through QMetaProperty, so a field that is not a property does not count.
 * ObjectFiles and SetObjectFile share roles and frame positions. An entry from ObjectFiles
 * therefore fits only the object it came from.
 */
#include "model/uEmbeddedInfo.h"

#include "model/uMessages.h"

#include <QMetaProperty>

#include <atomic>
#include <utility>

namespace {

int newObjectId()
{
    // One counter for the whole process, pre-incremented from 0, so the first id is 1. Being
    // atomic, it gives distinct ids to objects created on different threads too.
    static std::atomic<int> last{0};
    return ++last;
}

template <size_t... I> std::optional<TEmbeddedData> defaultData(int code, std::index_sequence<I...>)
{
    std::optional<TEmbeddedData> data;
    ((code == int(I) ? (data = TEmbeddedData(std::in_place_index<I>), true) : false) || ...);
    return data;
}

template <class T> const QMetaObject &metaObjectOf(const T &)
{
    // The argument only deduces the type, so std::visit can return the static meta-object of
    // whichever alternative is held.
    return T::staticMetaObject;
}

} // namespace

TTextEmbeddedInfo::TTextEmbeddedInfo() : Ftext(Messages.at(134)) {}

TEmbeddedInfo::TEmbeddedInfo(TEmbeddedData data) : Fid(newObjectId()), Fdata(std::move(data)) {}

std::optional<TEmbeddedInfo> TEmbeddedInfo::Create(int embeddedType)
{
    std::optional<TEmbeddedData> data =
        defaultData(embeddedType, std::make_index_sequence<std::variant_size_v<TEmbeddedData>>());
    if (!data)
        return std::nullopt;
    return TEmbeddedInfo(std::move(*data));
}

void TEmbeddedInfo::setRect(const QRectF &r)
{
    Fleft = r.left();
    Ftop = r.top();
    Fwidth = r.width();
    Fheight = r.height();
}

const QMetaObject &TEmbeddedInfo::kindMetaObject() const
{
    return std::visit([](const auto &kind) -> const QMetaObject & { return metaObjectOf(kind); }, Fdata);
}

const void *TEmbeddedInfo::kindGadget() const
{
    // The pointer points into Fdata. It is valid only while this object lives and keeps the same
    // kind.
    return std::visit([](const auto &kind) -> const void * { return &kind; }, Fdata);
}

void *TEmbeddedInfo::kindGadget()
{
    return std::visit([](auto &kind) -> void * { return &kind; }, Fdata);
}

bool TEmbeddedInfo::sameValues(const TEmbeddedInfo &other) const
{
    // The kinds are checked first, so both gadgets belong to the meta-object that is used. The
    // frame's properties cover the rectangle, parent size and transparency; the id is no property
    // and is left out.
    return embeddedType() == other.embeddedType() &&
           SameGadgetValues(staticMetaObject, this, &other) &&
           SameGadgetValues(kindMetaObject(), kindGadget(), other.kindGadget());
}

bool SameGadgetValues(const QMetaObject &metaObject, const void *a, const void *b)
{
    // Starting at propertyOffset compares only the properties that this meta-object declares
    // itself.
    for (int i = metaObject.propertyOffset(); i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (property.readOnGadget(a) != property.readOnGadget(b))
            return false;
    }
    return true;
}

int IndexOfEmbedded(const TEmbeddedInfos &infos, int id)
{
    // Linear search that returns the first object with the id.
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i].id() == id)
            return int(i);
    return -1;
}

std::vector<TObjectFile> ObjectFiles(const TEmbeddedInfo &info)
{
    std::vector<TObjectFile> files;
    // Empty paths are skipped, so an unset field lists no file. The frame stays -1 for every role
    // except Frame.
    const auto add = [&files](TObjectFileRole role, const QString &path, int frame = -1) {
        if (!path.isEmpty())
            files.push_back({role, path, frame});
    };
    if (auto image = info.as<TImageEmbeddedInfo>()) {
        add(TObjectFileRole::Picture, image->resourceFile());
    } else if (auto audio = info.as<TAudioEmbeddedInfo>()) {
        // Audio from the web holds an address, not a file, so it lists nothing.
        if (audio->resourceType() == ert_FromFile)
            add(TObjectFileRole::Audio, audio->resourceFile());
    } else if (auto video = info.as<TVideoEmbeddedInfo>()) {
        if (video->resourceType() == ert_FromFile)
            add(TObjectFileRole::Video, video->resourceFile());
        // The pictures are local files for a video from the web too.
        add(TObjectFileRole::Preview, video->previewImage());
        add(TObjectFileRole::Merged, video->mergedImage());
    } else if (auto gif = info.as<TGifEmbeddedInfo>()) {
        add(TObjectFileRole::Gif, gif->resourceFile());
        // Each frame is listed with its position, so SetObjectFile can write the path back into
        // the same slot.
        for (int i = 0; i < gif->frames().size(); ++i)
            add(TObjectFileRole::Frame, gif->frames().at(i), i);
    }
    return files;
}

void SetObjectFile(TEmbeddedInfo &info, const TObjectFile &file, const QString &path)
{
    // The role alone picks the kind whose field is written, so file must come from ObjectFiles of
    // an object of this same kind.
    switch (file.role) {
    case TObjectFileRole::Picture:
        info.as<TImageEmbeddedInfo>()->set_resourceFile(path);
        break;
    case TObjectFileRole::Audio:
        info.as<TAudioEmbeddedInfo>()->set_resourceFile(path);
        break;
    case TObjectFileRole::Video:
        info.as<TVideoEmbeddedInfo>()->set_resourceFile(path);
        break;
    case TObjectFileRole::Preview:
        info.as<TVideoEmbeddedInfo>()->set_previewImage(path);
        break;
    case TObjectFileRole::Merged:
        info.as<TVideoEmbeddedInfo>()->set_mergedImage(path);
        break;
    case TObjectFileRole::Gif:
        info.as<TGifEmbeddedInfo>()->set_resourceFile(path);
        break;
    case TObjectFileRole::Frame: {
        auto *gif = info.as<TGifEmbeddedInfo>();
        // frames() gives only a const reference, so the list is copied, changed in one slot and
        // set back whole.
        QStringList frames = gif->frames();
        frames[file.frame] = path;
        gif->set_frames(frames);
        break;
    }
    }
}

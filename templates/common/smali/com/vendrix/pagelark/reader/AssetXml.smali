# A small reader for the documents the build places into the app: one value out of an XML asset,
# for the settings the app applies before the reader page runs.
.class final Lcom/vendrix/pagelark/reader/AssetXml;
.super Ljava/lang/Object;
.source "AssetXml.smali"


.method private constructor <init>()V
    .registers 1

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    return-void
.end method


# find(assets, file, element, attribute): the first element of that name in the asset file;
# with an attribute name, that attribute's value, else the element's text, trimmed. Null when
# the file, the element or the attribute is missing or the file cannot be read.
.method static find(Landroid/content/res/AssetManager;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
    .registers 9

    const/4 v0, 0x0
    const/4 v4, 0x0

    :try_start
    invoke-virtual {p0, p1}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v0

    invoke-static {}, Landroid/util/Xml;->newPullParser()Lorg/xmlpull/v1/XmlPullParser;
    move-result-object v1
    const/4 v3, 0x0
    invoke-interface {v1, v0, v3}, Lorg/xmlpull/v1/XmlPullParser;->setInput(Ljava/io/InputStream;Ljava/lang/String;)V

    :next
    invoke-interface {v1}, Lorg/xmlpull/v1/XmlPullParser;->next()I
    move-result v2
    # XmlPullParser.END_DOCUMENT
    const/4 v3, 0x1
    if-eq v2, v3, :close
    # XmlPullParser.START_TAG
    const/4 v3, 0x2
    if-ne v2, v3, :next
    invoke-interface {v1}, Lorg/xmlpull/v1/XmlPullParser;->getName()Ljava/lang/String;
    move-result-object v3
    invoke-virtual {p2, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v3
    if-eqz v3, :next

    if-eqz p3, :text
    const/4 v3, 0x0
    invoke-interface {v1, v3, p3}, Lorg/xmlpull/v1/XmlPullParser;->getAttributeValue(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
    move-result-object v4
    goto :close

    :text
    invoke-interface {v1}, Lorg/xmlpull/v1/XmlPullParser;->nextText()Ljava/lang/String;
    move-result-object v4
    invoke-virtual {v4}, Ljava/lang/String;->trim()Ljava/lang/String;
    move-result-object v4

    :close
    invoke-virtual {v0}, Ljava/io/InputStream;->close()V
    :try_end
    .catch Ljava/lang/Exception; {:try_start .. :try_end} :failed

    return-object v4

    :failed
    move-exception v3
    if-eqz v0, :give_up
    :close_start
    invoke-virtual {v0}, Ljava/io/InputStream;->close()V
    :close_end
    .catch Ljava/io/IOException; {:close_start .. :close_end} :give_up

    :give_up
    const/4 v4, 0x0
    return-object v4
.end method

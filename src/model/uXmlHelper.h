// The one wrapper through which every XML document of the program is read or written: UTF-8,
// element values in CDATA sections, no white space between elements, empty results for missing
// elements and attributes.
#pragma once

#include <QString>

#include <pugixml.hpp>

using TXmlNode = pugi::xml_node;

enum TXmlOpenMode { xhm_write_file = 0, xhm_read_file = 1 };

// The text without the characters an XML 1.0 document cannot hold (control characters other than tab,
// line feed and carriage return, U+FFFE, U+FFFF and unpaired surrogates): a strict reader refuses a
// document with any of them.
QString XmlCharacters(const QString &text);

class TXmlHelper
{
public:
    // Read mode parses the file and throws EPagelarkError when it is missing or malformed.
    TXmlHelper(const QString &filePath, TXmlOpenMode mode);
    // Write mode saves the document to its file. When the object goes away because an exception is
    // passing through, the half-built document is dropped instead: the previous file stays whole.
    ~TXmlHelper();
    TXmlHelper(const TXmlHelper &) = delete;
    TXmlHelper &operator=(const TXmlHelper &) = delete;

    // Writes to a temporary file and renames it over filePath; throws EPagelarkError on failure.
    void SaveToFile(const QString &filePath);
    // Saves to the file the object was opened on now (write mode), so a failure can be reported.
    void Save();
    // The file is written readable and writable by its owner only (it holds a password).
    void SetOwnerOnly() { fOwnerOnly = true; }

    TXmlNode RootNode() const { return fXmlRoot; }
    TXmlNode CreateRoot(const QString &rootKey);

    TXmlNode AddEmptyNode(TXmlNode node, const QString &nodeKey);
    TXmlNode AddEmptyNodeToRoot(const QString &nodeKey);
    // The value loses every "<![CDATA[" and "]]>" (any letter case) before it is written.
    TXmlNode AddNodeWithValue(TXmlNode node, const QString &nodeKey, const QString &value);
    TXmlNode AddNodeWithValueToRoot(const QString &nodeKey, const QString &value);
    // Keep the value whole: a "]]>" inside it splits the CDATA section, and getValue joins the parts.
    void AddValue(TXmlNode node, const QString &value);
    // The same for a value already in UTF-8: size bytes at utf8.
    void AddValue(TXmlNode node, const char *utf8, size_t size);
    void ChangeValue(TXmlNode node, const QString &value);
    void AddAttribute(TXmlNode node, const QString &attrKey, const QString &value);
    void AddAttribute(TXmlNode node, const QString &attrKey, int value);
    void AddAttributeToRoot(const QString &attrKey, const QString &value);

    static QString getValue(TXmlNode node);
    static QString getValueOfChild(TXmlNode node, const QString &nodeName);
    static QString getValueOfChild(TXmlNode node, const QString &nodeName, int index);
    static QString getAttribute(TXmlNode node, const QString &attrNode, const QString &defaultValue);
    static int ChildCount(TXmlNode node, const QString &nodeName);
    int ChildCountOfRoot(const QString &nodeName) const;
    static TXmlNode getChild(TXmlNode node, const QString &nodeName, int index);
    TXmlNode getChildOfRoot(const QString &nodeName, int index) const;

    static QString CleanCData(const QString &value);

private:
    pugi::xml_document fXmlDoc;
    TXmlNode fXmlRoot;
    QString fFilePath;
    TXmlOpenMode fMode;
    int fUncaughtAtStart;
    bool fOwnerOnly = false;
};

// The request and response documents exchanged with the PDF helper library during a build.
#pragma once

#include <QString>

#include <vector>

struct TLinkRequest {
    int pageIndex = 0; // 0-based position of the page in the magazine
    QString pdfFile;
    int pdfIndex = 0;  // 0-based page of the PDF
};

struct TLinkResponse {
    int pageIndex = 0;
    double left = 0, top = 0, width = 0, height = 0; // fractions of the page
    int linkType = 0;                                // 0 a page of the same PDF, 1 a web address
    QString linkValue;                               // 1-based PDF page number, or the address
};

struct TSearchRequest {
    QString searchText;
    QString pdfFile; // empty for an image page
    int pdfIndex = 0;
};

using TLinkRequestList = std::vector<TLinkRequest>;
using TLinkResponseList = std::vector<TLinkResponse>;
using TSearchRequestList = std::vector<TSearchRequest>;

// Replaces the file at path. Throws EPagelarkError when it cannot be written.
void WriteLinkRequest(const TLinkRequestList &list, const QString &path);
// Numbers are read with "." whatever the locale, as the library writes them. A missing or damaged
// document, or any value that does not parse, gives no links at all.
TLinkResponseList ReadLinkResponse(const QString &path);
// An empty list removes the old request and writes nothing.
void WriteSearchRequest(const TSearchRequestList &list, const QString &path);

/* libPDFLib.so: the PDF helper library of Pagelark, a plain C interface over poppler.
 *
 * The program does not link it: it loads "libPDFLib.so" from its own folder with QLibrary and
 * resolves the four names below, so these signatures are the whole contract. Every string is a
 * NUL-terminated UTF-8 byte string; a bool result is one byte, 0 meaning false. The request,
 * response and search documents are described in README.md beside this file.
 *
 * The functions may be called from any thread; the library serialises them internally.
 */
#ifndef PAGELARK_PDFLIB_H
#define PAGELARK_PDFLIB_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#define PDFLIB_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* true when the PDF at pdfPath opens with password (user or owner password; NULL or "" for
 * none). An unprotected PDF opens with any password. Missing, damaged or non-PDF files: false. */
PDFLIB_API bool PDF_CheckPassword(const char *pdfPath, const char *password);

/* The number of pages of the PDF opened with password (NULL or "" for none); -1 when the file
 * cannot be opened (missing, damaged, not a PDF, protected and the password does not open it). */
PDFLIB_API int32_t PDF_GetPageCount(const char *pdfPath, const char *password);

/* Reads the link request at requestPath and writes the link response at responsePath, always:
 * a bad request, or a page that cannot be read, contributes no links but the response is still
 * written, so a response left over from an earlier call is never read back. false only when the
 * response could not be written (then no file is left at responsePath). */
PDFLIB_API bool PDF_ParsePageLinks(const char *requestPath, const char *responsePath);

/* Reads the search request at requestPath and writes the search document at searchPath.
 * false when the request is missing or malformed or the document could not be written; no file
 * is then left at searchPath. A PDF page whose file cannot be read keeps its author's text and
 * gets no page text; that is not a failure. */
PDFLIB_API bool PDF_ParseSearchText(const char *requestPath, const char *searchPath);

/* Types of the four functions, for QLibrary::resolve. */
typedef bool (*PDF_CheckPasswordFunc)(const char *pdfPath, const char *password);
typedef int32_t (*PDF_GetPageCountFunc)(const char *pdfPath, const char *password);
typedef bool (*PDF_ParsePageLinksFunc)(const char *requestPath, const char *responsePath);
typedef bool (*PDF_ParseSearchTextFunc)(const char *requestPath, const char *searchPath);

#ifdef __cplusplus
}
#endif

#endif /* PAGELARK_PDFLIB_H */

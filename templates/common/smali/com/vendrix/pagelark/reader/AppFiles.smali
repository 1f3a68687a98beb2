# The app's own files, served to the reader page from https://appassets.androidplatform.net/:
# /assets/... and /res/... are the entries of those names in the installed package, read in place.
# The package itself is the source so that both folders follow one rule, whatever the resource
# table calls its package (the build renames the manifest's package, not the table's).
.class final Lcom/vendrix/pagelark/reader/AppFiles;
.super Ljava/lang/Object;
.source "AppFiles.smali"

.field static final HOST:Ljava/lang/String; = "appassets.androidplatform.net"

# Types the reader asks for by extension; others come from the system's table. Text types start
# with "text/" and are read as UTF-8.
.field private static final TYPES:Ljava/lang/String; = " html=text/html htm=text/html js=text/javascript mjs=text/javascript css=text/css xml=text/xml txt=text/plain json=application/json png=image/png jpg=image/jpeg jpeg=image/jpeg gif=image/gif bmp=image/bmp webp=image/webp svg=image/svg+xml pdf=application/pdf mp3=audio/mpeg ogg=audio/ogg oga=audio/ogg wav=audio/wav m4a=audio/mp4 aac=audio/aac amr=audio/amr mid=audio/midi mp4=video/mp4 m4v=video/mp4 3gp=video/3gpp webm=video/webm mkv=video/x-matroska "

.field private final packagePath:Ljava/lang/String;
.field private zip:Ljava/util/zip/ZipFile;


.method constructor <init>(Ljava/lang/String;)V
    .registers 2

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/vendrix/pagelark/reader/AppFiles;->packagePath:Ljava/lang/String;

    return-void
.end method


# The package opened once, on the first request; null when it cannot be read.
.method private declared-synchronized archive()Ljava/util/zip/ZipFile;
    .registers 3

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/AppFiles;->zip:Ljava/util/zip/ZipFile;
    if-nez v0, :done

    :try_start
    new-instance v0, Ljava/util/zip/ZipFile;
    iget-object v1, p0, Lcom/vendrix/pagelark/reader/AppFiles;->packagePath:Ljava/lang/String;
    invoke-direct {v0, v1}, Ljava/util/zip/ZipFile;-><init>(Ljava/lang/String;)V
    iput-object v0, p0, Lcom/vendrix/pagelark/reader/AppFiles;->zip:Ljava/util/zip/ZipFile;
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :failed

    :done
    return-object v0

    :failed
    move-exception v1
    const/4 v0, 0x0
    return-object v0
.end method


.method declared-synchronized close()V
    .registers 3

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/AppFiles;->zip:Ljava/util/zip/ZipFile;
    if-eqz v0, :done
    const/4 v1, 0x0
    iput-object v1, p0, Lcom/vendrix/pagelark/reader/AppFiles;->zip:Ljava/util/zip/ZipFile;

    :try_start
    invoke-virtual {v0}, Ljava/util/zip/ZipFile;->close()V
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :done

    :done
    return-void
.end method


# isOurs(uri): true for https addresses of the app's own host.
.method static isOurs(Landroid/net/Uri;)Z
    .registers 4

    const/4 v0, 0x0
    invoke-virtual {p0}, Landroid/net/Uri;->getScheme()Ljava/lang/String;
    move-result-object v1
    const-string v2, "https"
    invoke-virtual {v2, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :no
    invoke-virtual {p0}, Landroid/net/Uri;->getHost()Ljava/lang/String;
    move-result-object v1
    sget-object v2, Lcom/vendrix/pagelark/reader/AppFiles;->HOST:Ljava/lang/String;
    invoke-virtual {v2, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0

    :no
    return v0
.end method


# respond(uri): the response for an address of the app's host, null for any other address (the
# WebView then loads it as usual). Paths outside /assets/ and /res/, paths that climb with "..",
# and names the package lacks get 404.
.method respond(Landroid/net/Uri;)Landroid/webkit/WebResourceResponse;
    .registers 10

    invoke-static {p1}, Lcom/vendrix/pagelark/reader/AppFiles;->isOurs(Landroid/net/Uri;)Z
    move-result v0
    if-nez v0, :ours
    const/4 v0, 0x0
    return-object v0

    :ours
    invoke-virtual {p1}, Landroid/net/Uri;->getPath()Ljava/lang/String;
    move-result-object v0
    if-eqz v0, :missing
    const-string v1, ".."
    invoke-virtual {v0, v1}, Ljava/lang/String;->contains(Ljava/lang/CharSequence;)Z
    move-result v1
    if-nez v1, :missing
    const-string v1, "/assets/"
    invoke-virtual {v0, v1}, Ljava/lang/String;->startsWith(Ljava/lang/String;)Z
    move-result v1
    if-nez v1, :inside
    const-string v1, "/res/"
    invoke-virtual {v0, v1}, Ljava/lang/String;->startsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :missing

    :inside
    # The entry name: the path without its leading "/".
    const/4 v1, 0x1
    invoke-virtual {v0, v1}, Ljava/lang/String;->substring(I)Ljava/lang/String;
    move-result-object v1
    invoke-direct {p0}, Lcom/vendrix/pagelark/reader/AppFiles;->archive()Ljava/util/zip/ZipFile;
    move-result-object v2
    if-eqz v2, :missing
    invoke-virtual {v2, v1}, Ljava/util/zip/ZipFile;->getEntry(Ljava/lang/String;)Ljava/util/zip/ZipEntry;
    move-result-object v3
    if-eqz v3, :missing
    invoke-virtual {v3}, Ljava/util/zip/ZipEntry;->isDirectory()Z
    move-result v4
    if-nez v4, :missing

    :try_start
    invoke-virtual {v2, v3}, Ljava/util/zip/ZipFile;->getInputStream(Ljava/util/zip/ZipEntry;)Ljava/io/InputStream;
    move-result-object v4
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :missing

    invoke-static {v0}, Lcom/vendrix/pagelark/reader/AppFiles;->mimeType(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v5
    const/4 v6, 0x0
    const-string v7, "text/"
    invoke-virtual {v5, v7}, Ljava/lang/String;->startsWith(Ljava/lang/String;)Z
    move-result v7
    if-eqz v7, :binary
    const-string v6, "UTF-8"
    :binary
    new-instance v7, Landroid/webkit/WebResourceResponse;
    invoke-direct {v7, v5, v6, v4}, Landroid/webkit/WebResourceResponse;-><init>(Ljava/lang/String;Ljava/lang/String;Ljava/io/InputStream;)V
    return-object v7

    :missing
    invoke-static {}, Lcom/vendrix/pagelark/reader/AppFiles;->notFound()Landroid/webkit/WebResourceResponse;
    move-result-object v0
    return-object v0
.end method


.method private static notFound()Landroid/webkit/WebResourceResponse;
    .registers 8

    new-instance v0, Landroid/webkit/WebResourceResponse;
    const-string v1, "text/plain"
    const-string v2, "UTF-8"
    const/16 v3, 0x194
    const-string v4, "Not Found"
    new-instance v5, Ljava/util/HashMap;
    invoke-direct {v5}, Ljava/util/HashMap;-><init>()V
    new-instance v6, Ljava/io/ByteArrayInputStream;
    const/4 v7, 0x0
    new-array v7, v7, [B
    invoke-direct {v6, v7}, Ljava/io/ByteArrayInputStream;-><init>([B)V
    invoke-direct/range {v0 .. v6}, Landroid/webkit/WebResourceResponse;-><init>(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/util/Map;Ljava/io/InputStream;)V

    return-object v0
.end method


# mimeType(path): the type for the path's extension (letter case ignored).
.method static mimeType(Ljava/lang/String;)Ljava/lang/String;
    .registers 6

    const/16 v0, 0x2e
    invoke-virtual {p0, v0}, Ljava/lang/String;->lastIndexOf(I)I
    move-result v0
    if-ltz v0, :unknown
    add-int/lit8 v0, v0, 0x1
    invoke-virtual {p0, v0}, Ljava/lang/String;->substring(I)Ljava/lang/String;
    move-result-object v0
    sget-object v1, Ljava/util/Locale;->ROOT:Ljava/util/Locale;
    invoke-virtual {v0, v1}, Ljava/lang/String;->toLowerCase(Ljava/util/Locale;)Ljava/lang/String;
    move-result-object v0

    # " ext=" in TYPES, then the type up to the next blank.
    new-instance v1, Ljava/lang/StringBuilder;
    invoke-direct {v1}, Ljava/lang/StringBuilder;-><init>()V
    const-string v2, " "
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    invoke-virtual {v1, v0}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    const-string v2, "="
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    invoke-virtual {v1}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v1
    sget-object v2, Lcom/vendrix/pagelark/reader/AppFiles;->TYPES:Ljava/lang/String;
    invoke-virtual {v2, v1}, Ljava/lang/String;->indexOf(Ljava/lang/String;)I
    move-result v3
    if-ltz v3, :system
    invoke-virtual {v1}, Ljava/lang/String;->length()I
    move-result v4
    add-int/2addr v3, v4
    const/16 v4, 0x20
    invoke-virtual {v2, v4, v3}, Ljava/lang/String;->indexOf(II)I
    move-result v4
    invoke-virtual {v2, v3, v4}, Ljava/lang/String;->substring(II)Ljava/lang/String;
    move-result-object v0
    return-object v0

    :system
    invoke-static {}, Landroid/webkit/MimeTypeMap;->getSingleton()Landroid/webkit/MimeTypeMap;
    move-result-object v1
    invoke-virtual {v1, v0}, Landroid/webkit/MimeTypeMap;->getMimeTypeFromExtension(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    if-eqz v0, :unknown
    return-object v0

    :unknown
    const-string v0, "application/octet-stream"
    return-object v0
.end method

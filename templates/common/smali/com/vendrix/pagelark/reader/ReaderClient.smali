# The reader's WebView client: serves the app's own files, keeps the reader's own pages inside
# the view and hands every other address (web links, mailto:, tel:) to the system, and tells the
# activity when the reader's history changes so that the back gesture can follow it.
.class final Lcom/vendrix/pagelark/reader/ReaderClient;
.super Landroid/webkit/WebViewClient;
.source "ReaderClient.smali"

.field private final activity:Lcom/vendrix/pagelark/reader/ReaderActivity;
.field private final files:Lcom/vendrix/pagelark/reader/AppFiles;


.method constructor <init>(Lcom/vendrix/pagelark/reader/ReaderActivity;Lcom/vendrix/pagelark/reader/AppFiles;)V
    .registers 3

    invoke-direct {p0}, Landroid/webkit/WebViewClient;-><init>()V
    iput-object p1, p0, Lcom/vendrix/pagelark/reader/ReaderClient;->activity:Lcom/vendrix/pagelark/reader/ReaderActivity;
    iput-object p2, p0, Lcom/vendrix/pagelark/reader/ReaderClient;->files:Lcom/vendrix/pagelark/reader/AppFiles;

    return-void
.end method


.method public shouldInterceptRequest(Landroid/webkit/WebView;Landroid/webkit/WebResourceRequest;)Landroid/webkit/WebResourceResponse;
    .registers 5

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderClient;->files:Lcom/vendrix/pagelark/reader/AppFiles;
    invoke-interface {p2}, Landroid/webkit/WebResourceRequest;->getUrl()Landroid/net/Uri;
    move-result-object v1
    invoke-virtual {v0, v1}, Lcom/vendrix/pagelark/reader/AppFiles;->respond(Landroid/net/Uri;)Landroid/webkit/WebResourceResponse;
    move-result-object v0

    return-object v0
.end method


# Android 7 and later.
.method public shouldOverrideUrlLoading(Landroid/webkit/WebView;Landroid/webkit/WebResourceRequest;)Z
    .registers 4

    invoke-interface {p2}, Landroid/webkit/WebResourceRequest;->getUrl()Landroid/net/Uri;
    move-result-object v0
    invoke-direct {p0, v0}, Lcom/vendrix/pagelark/reader/ReaderClient;->leaveUnlessOurs(Landroid/net/Uri;)Z
    move-result v0

    return v0
.end method


# Android 5 and 6, where the system asks with the address as text.
.method public shouldOverrideUrlLoading(Landroid/webkit/WebView;Ljava/lang/String;)Z
    .registers 4

    invoke-static {p2}, Landroid/net/Uri;->parse(Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v0
    invoke-direct {p0, v0}, Lcom/vendrix/pagelark/reader/ReaderClient;->leaveUnlessOurs(Landroid/net/Uri;)Z
    move-result v0

    return v0
.end method


# The reader's own addresses load in the view; anything else opens outside and the view stays.
.method private leaveUnlessOurs(Landroid/net/Uri;)Z
    .registers 4

    invoke-static {p1}, Lcom/vendrix/pagelark/reader/AppFiles;->isOurs(Landroid/net/Uri;)Z
    move-result v0
    if-eqz v0, :outside
    const/4 v0, 0x0
    return v0

    :outside
    iget-object v1, p0, Lcom/vendrix/pagelark/reader/ReaderClient;->activity:Lcom/vendrix/pagelark/reader/ReaderActivity;
    invoke-virtual {v1, p1}, Lcom/vendrix/pagelark/reader/ReaderActivity;->openOutside(Landroid/net/Uri;)V
    const/4 v0, 0x1
    return v0
.end method


.method public doUpdateVisitedHistory(Landroid/webkit/WebView;Ljava/lang/String;Z)V
    .registers 5

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderClient;->activity:Lcom/vendrix/pagelark/reader/ReaderActivity;
    invoke-virtual {v0}, Lcom/vendrix/pagelark/reader/ReaderActivity;->historyChanged()V

    return-void
.end method

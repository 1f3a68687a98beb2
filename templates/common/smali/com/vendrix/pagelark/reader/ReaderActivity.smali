# The magazine's only screen: a WebView showing the reader page kept in res/raw, with the
# assets folder as its base so that the page finds images.xml, cover.xml and the page files.
.class public Lcom/vendrix/pagelark/reader/ReaderActivity;
.super Landroid/app/Activity;
.source "ReaderActivity.smali"

# Resource ids pinned by res/values/public.xml.
.field private static final LAYOUT_READER:I = 0x7f030000
.field private static final ID_READER_VIEW:I = 0x7f050000
.field private static final RAW_READER:I = 0x7f040000

.field private webView:Landroid/webkit/WebView;


.method public constructor <init>()V
    .registers 1

    invoke-direct {p0}, Landroid/app/Activity;-><init>()V

    return-void
.end method


.method protected onCreate(Landroid/os/Bundle;)V
    .registers 4

    invoke-super {p0, p1}, Landroid/app/Activity;->onCreate(Landroid/os/Bundle;)V

    invoke-direct {p0}, Lcom/vendrix/pagelark/reader/ReaderActivity;->keepOrientation()V

    const v0, 0x7f030000
    invoke-virtual {p0, v0}, Landroid/app/Activity;->setContentView(I)V

    const v0, 0x7f050000
    invoke-virtual {p0, v0}, Landroid/app/Activity;->findViewById(I)Landroid/view/View;
    move-result-object v0
    check-cast v0, Landroid/webkit/WebView;
    iput-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;

    invoke-static {v0}, Lcom/vendrix/pagelark/reader/ReaderActivity;->configure(Landroid/webkit/WebView;)V

    invoke-static {p0}, Lcom/vendrix/pagelark/reader/Banner;->setUp(Landroid/app/Activity;)V

    invoke-direct {p0}, Lcom/vendrix/pagelark/reader/ReaderActivity;->loadReader()V

    return-void
.end method


.method protected onDestroy()V
    .registers 2

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    if-eqz v0, :done
    invoke-virtual {v0}, Landroid/webkit/WebView;->destroy()V

    :done
    invoke-super {p0}, Landroid/app/Activity;->onDestroy()V

    return-void
.end method


# cover.xml decides: lockOrientation "true" keeps orientationType 1 in landscape and any other
# value in portrait; otherwise the screen turns freely.
.method private keepOrientation()V
    .registers 5

    invoke-virtual {p0}, Landroid/app/Activity;->getAssets()Landroid/content/res/AssetManager;
    move-result-object v0
    const-string v1, "cover.xml"

    const-string v2, "lockOrientation"
    const/4 v3, 0x0
    invoke-static {v0, v1, v2, v3}, Lcom/vendrix/pagelark/reader/AssetXml;->find(Landroid/content/res/AssetManager;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
    move-result-object v2
    const-string v3, "true"
    invoke-virtual {v3, v2}, Ljava/lang/String;->equalsIgnoreCase(Ljava/lang/String;)Z
    move-result v3
    if-eqz v3, :free

    const-string v2, "orientationType"
    const/4 v3, 0x0
    invoke-static {v0, v1, v2, v3}, Lcom/vendrix/pagelark/reader/AssetXml;->find(Landroid/content/res/AssetManager;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
    move-result-object v2
    const-string v3, "1"
    invoke-virtual {v3, v2}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v3
    if-eqz v3, :portrait

    # ActivityInfo.SCREEN_ORIENTATION_SENSOR_LANDSCAPE
    const/4 v3, 0x6
    goto :apply

    :portrait
    # ActivityInfo.SCREEN_ORIENTATION_SENSOR_PORTRAIT
    const/4 v3, 0x7

    :apply
    invoke-virtual {p0, v3}, Landroid/app/Activity;->setRequestedOrientation(I)V

    :free
    return-void
.end method


.method private static configure(Landroid/webkit/WebView;)V
    .registers 4

    invoke-virtual {p0}, Landroid/webkit/WebView;->getSettings()Landroid/webkit/WebSettings;
    move-result-object v0
    const/4 v1, 0x1
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setJavaScriptEnabled(Z)V
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setAllowFileAccess(Z)V
    # The page reads the asset documents with XMLHttpRequest from its file: base.
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setAllowFileAccessFromFileURLs(Z)V
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setAllowUniversalAccessFromFileURLs(Z)V
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setDomStorageEnabled(Z)V
    const/4 v1, 0x0
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setMediaPlaybackRequiresUserGesture(Z)V

    # Without a client of its own the view would hand every navigation to the browser.
    new-instance v2, Landroid/webkit/WebViewClient;
    invoke-direct {v2}, Landroid/webkit/WebViewClient;-><init>()V
    invoke-virtual {p0, v2}, Landroid/webkit/WebView;->setWebViewClient(Landroid/webkit/WebViewClient;)V

    return-void
.end method


.method private loadReader()V
    .registers 7

    invoke-virtual {p0}, Landroid/app/Activity;->getResources()Landroid/content/res/Resources;
    move-result-object v0
    const v1, 0x7f040000
    invoke-static {v0, v1}, Lcom/vendrix/pagelark/reader/AssetXml;->readRaw(Landroid/content/res/Resources;I)Ljava/lang/String;
    move-result-object v2

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    const-string v1, "file:///android_asset/"
    const-string v3, "text/html"
    const-string v4, "UTF-8"
    const/4 v5, 0x0
    invoke-virtual/range {v0 .. v5}, Landroid/webkit/WebView;->loadDataWithBaseURL(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V

    return-void
.end method

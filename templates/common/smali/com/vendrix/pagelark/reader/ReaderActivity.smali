# The magazine's only screen: a WebView showing the reader, which the app serves from its own
# files at https://appassets.androidplatform.net/ (see AppFiles).
.class public Lcom/vendrix/pagelark/reader/ReaderActivity;
.super Landroid/app/Activity;
.source "ReaderActivity.smali"

# Resource ids pinned by res/values/public.xml.
.field private static final LAYOUT_READER:I = 0x7f030000
.field private static final ID_READER_VIEW:I = 0x7f050000

.field private static final READER_URL:Ljava/lang/String; = "https://appassets.androidplatform.net/res/raw/reader.html"

.field private webView:Landroid/webkit/WebView;
.field private files:Lcom/vendrix/pagelark/reader/AppFiles;
# A BackCallback on Android 13 and later, else null (typed loosely: the class cannot load before).
.field private backCallback:Ljava/lang/Object;


.method public constructor <init>()V
    .registers 1

    invoke-direct {p0}, Landroid/app/Activity;-><init>()V

    return-void
.end method


.method protected onCreate(Landroid/os/Bundle;)V
    .registers 5

    invoke-super {p0, p1}, Landroid/app/Activity;->onCreate(Landroid/os/Bundle;)V

    invoke-direct {p0}, Lcom/vendrix/pagelark/reader/ReaderActivity;->keepOrientation()V

    sget v0, Lcom/vendrix/pagelark/reader/ReaderActivity;->LAYOUT_READER:I
    invoke-virtual {p0, v0}, Landroid/app/Activity;->setContentView(I)V

    # android.R.id.content: the area the layout fills, kept clear of the system bars.
    const v0, 0x1020002
    invoke-virtual {p0, v0}, Landroid/app/Activity;->findViewById(I)Landroid/view/View;
    move-result-object v0
    new-instance v1, Lcom/vendrix/pagelark/reader/SystemBars;
    invoke-direct {v1}, Lcom/vendrix/pagelark/reader/SystemBars;-><init>()V
    invoke-virtual {v0, v1}, Landroid/view/View;->setOnApplyWindowInsetsListener(Landroid/view/View$OnApplyWindowInsetsListener;)V
    invoke-virtual {v0}, Landroid/view/View;->requestApplyInsets()V

    sget v0, Lcom/vendrix/pagelark/reader/ReaderActivity;->ID_READER_VIEW:I
    invoke-virtual {p0, v0}, Landroid/app/Activity;->findViewById(I)Landroid/view/View;
    move-result-object v0
    check-cast v0, Landroid/webkit/WebView;
    iput-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;

    new-instance v1, Lcom/vendrix/pagelark/reader/AppFiles;
    invoke-virtual {p0}, Landroid/app/Activity;->getApplicationInfo()Landroid/content/pm/ApplicationInfo;
    move-result-object v2
    iget-object v2, v2, Landroid/content/pm/ApplicationInfo;->sourceDir:Ljava/lang/String;
    invoke-direct {v1, v2}, Lcom/vendrix/pagelark/reader/AppFiles;-><init>(Ljava/lang/String;)V
    iput-object v1, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->files:Lcom/vendrix/pagelark/reader/AppFiles;

    invoke-static {v0}, Lcom/vendrix/pagelark/reader/ReaderActivity;->configure(Landroid/webkit/WebView;)V
    new-instance v2, Lcom/vendrix/pagelark/reader/ReaderClient;
    invoke-direct {v2, p0, v1}, Lcom/vendrix/pagelark/reader/ReaderClient;-><init>(Lcom/vendrix/pagelark/reader/ReaderActivity;Lcom/vendrix/pagelark/reader/AppFiles;)V
    invoke-virtual {v0, v2}, Landroid/webkit/WebView;->setWebViewClient(Landroid/webkit/WebViewClient;)V

    sget v1, Landroid/os/Build$VERSION;->SDK_INT:I
    const/16 v2, 0x21
    if-lt v1, v2, :banner
    new-instance v1, Lcom/vendrix/pagelark/reader/BackCallback;
    invoke-direct {v1, p0, v0}, Lcom/vendrix/pagelark/reader/BackCallback;-><init>(Landroid/app/Activity;Landroid/webkit/WebView;)V
    iput-object v1, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->backCallback:Ljava/lang/Object;

    :banner
    invoke-static {p0}, Lcom/vendrix/pagelark/reader/Banner;->setUp(Landroid/app/Activity;)V

    sget-object v1, Lcom/vendrix/pagelark/reader/ReaderActivity;->READER_URL:Ljava/lang/String;
    invoke-virtual {v0, v1}, Landroid/webkit/WebView;->loadUrl(Ljava/lang/String;)V

    return-void
.end method


.method protected onPause()V
    .registers 2

    # Sound and video stop while the app is not in front.
    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    if-eqz v0, :done
    invoke-virtual {v0}, Landroid/webkit/WebView;->onPause()V

    :done
    invoke-super {p0}, Landroid/app/Activity;->onPause()V

    return-void
.end method


.method protected onResume()V
    .registers 2

    invoke-super {p0}, Landroid/app/Activity;->onResume()V
    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    if-eqz v0, :done
    invoke-virtual {v0}, Landroid/webkit/WebView;->onResume()V

    :done
    return-void
.end method


.method protected onDestroy()V
    .registers 2

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    if-eqz v0, :closed
    invoke-virtual {v0}, Landroid/webkit/WebView;->destroy()V

    :closed
    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->files:Lcom/vendrix/pagelark/reader/AppFiles;
    if-eqz v0, :done
    invoke-virtual {v0}, Lcom/vendrix/pagelark/reader/AppFiles;->close()V

    :done
    invoke-super {p0}, Landroid/app/Activity;->onDestroy()V

    return-void
.end method


# The back key (and the back gesture of apps that do not take part in predictive back) walks back
# through the reader's screens; on the first screen it leaves the app.
.method public onBackPressed()V
    .registers 2

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    if-eqz v0, :leave
    invoke-virtual {v0}, Landroid/webkit/WebView;->canGoBack()Z
    move-result v0
    if-eqz v0, :leave
    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->webView:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->goBack()V
    return-void

    :leave
    invoke-super {p0}, Landroid/app/Activity;->onBackPressed()V

    return-void
.end method


# Called by the client whenever the reader's history changes.
.method historyChanged()V
    .registers 2

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/ReaderActivity;->backCallback:Ljava/lang/Object;
    if-eqz v0, :done
    check-cast v0, Lcom/vendrix/pagelark/reader/BackCallback;
    invoke-virtual {v0}, Lcom/vendrix/pagelark/reader/BackCallback;->follow()V

    :done
    return-void
.end method


# openOutside(uri): a web address, mail or phone number for the system's browser, mail or phone
# app; when none can take it, nothing happens.
.method openOutside(Landroid/net/Uri;)V
    .registers 4

    new-instance v0, Landroid/content/Intent;
    const-string v1, "android.intent.action.VIEW"
    invoke-direct {v0, v1, p1}, Landroid/content/Intent;-><init>(Ljava/lang/String;Landroid/net/Uri;)V

    :try_start
    invoke-virtual {p0, v0}, Landroid/app/Activity;->startActivity(Landroid/content/Intent;)V
    :try_end
    .catch Landroid/content/ActivityNotFoundException; {:try_start .. :try_end} :done

    :done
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
    .registers 3

    invoke-virtual {p0}, Landroid/webkit/WebView;->getSettings()Landroid/webkit/WebSettings;
    move-result-object v0
    const/4 v1, 0x1
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setJavaScriptEnabled(Z)V
    # Bookmarks and the reader's switches are kept in the page's local storage.
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setDomStorageEnabled(Z)V
    const/4 v1, 0x0
    # Everything comes from the app's own address: no file: or content: access.
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setAllowFileAccess(Z)V
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setAllowContentAccess(Z)V
    # Page music plays when its page is shown, without a tap of its own.
    invoke-virtual {v0, v1}, Landroid/webkit/WebSettings;->setMediaPlaybackRequiresUserGesture(Z)V

    return-void
.end method

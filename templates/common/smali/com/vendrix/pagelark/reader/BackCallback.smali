# The back gesture on Android 13 and later, for an app that takes part in predictive back: while
# the reader has a screen to go back to, this callback is registered and walks back one screen;
# with none left it is unregistered, so that the system closes the app (with its animation).
# Loaded only on those versions: the interface does not exist before.
.class final Lcom/vendrix/pagelark/reader/BackCallback;
.super Ljava/lang/Object;
.source "BackCallback.smali"

# interfaces
.implements Landroid/window/OnBackInvokedCallback;

.field private final activity:Landroid/app/Activity;
.field private final webView:Landroid/webkit/WebView;
.field private registered:Z


.method constructor <init>(Landroid/app/Activity;Landroid/webkit/WebView;)V
    .registers 3

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/vendrix/pagelark/reader/BackCallback;->activity:Landroid/app/Activity;
    iput-object p2, p0, Lcom/vendrix/pagelark/reader/BackCallback;->webView:Landroid/webkit/WebView;

    return-void
.end method


.method public onBackInvoked()V
    .registers 2

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/BackCallback;->webView:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->goBack()V

    return-void
.end method


# follow(): registered exactly while the reader can go back.
.method follow()V
    .registers 4

    iget-object v0, p0, Lcom/vendrix/pagelark/reader/BackCallback;->webView:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->canGoBack()Z
    move-result v0
    iget-boolean v1, p0, Lcom/vendrix/pagelark/reader/BackCallback;->registered:Z
    if-eq v0, v1, :same
    iput-boolean v0, p0, Lcom/vendrix/pagelark/reader/BackCallback;->registered:Z

    iget-object v1, p0, Lcom/vendrix/pagelark/reader/BackCallback;->activity:Landroid/app/Activity;
    invoke-virtual {v1}, Landroid/app/Activity;->getOnBackInvokedDispatcher()Landroid/window/OnBackInvokedDispatcher;
    move-result-object v1
    if-eqz v0, :unregister
    # OnBackInvokedDispatcher.PRIORITY_DEFAULT
    const/4 v2, 0x0
    invoke-interface {v1, v2, p0}, Landroid/window/OnBackInvokedDispatcher;->registerOnBackInvokedCallback(ILandroid/window/OnBackInvokedCallback;)V
    goto :same

    :unregister
    invoke-interface {v1, p0}, Landroid/window/OnBackInvokedDispatcher;->unregisterOnBackInvokedCallback(Landroid/window/OnBackInvokedCallback;)V

    :same
    return-void
.end method

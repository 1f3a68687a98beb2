# Shows the banner area that images.xml asks for: adPosition 1 at the bottom, else at the top.
.class final Lcom/vendrix/pagelark/reader/Banner;
.super Ljava/lang/Object;
.source "Banner.smali"

# Resource ids pinned by res/values/public_banner.xml.
.field private static final ID_BANNER_TOP:I = 0x7f050001
.field private static final ID_BANNER_BOTTOM:I = 0x7f050002


.method private constructor <init>()V
    .registers 1

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    return-void
.end method


.method static setUp(Landroid/app/Activity;)V
    .registers 6

    invoke-virtual {p0}, Landroid/app/Activity;->getAssets()Landroid/content/res/AssetManager;
    move-result-object v0
    const-string v1, "images.xml"
    const-string v2, "images"
    const-string v3, "adPosition"
    invoke-static {v0, v1, v2, v3}, Lcom/vendrix/pagelark/reader/AssetXml;->find(Landroid/content/res/AssetManager;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0

    const-string v1, "1"
    invoke-virtual {v1, v0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :top
    const v2, 0x7f050002
    goto :show

    :top
    const v2, 0x7f050001

    :show
    invoke-virtual {p0, v2}, Landroid/app/Activity;->findViewById(I)Landroid/view/View;
    move-result-object v3
    if-eqz v3, :done
    # View.VISIBLE
    const/4 v4, 0x0
    invoke-virtual {v3, v4}, Landroid/view/View;->setVisibility(I)V

    :done
    return-void
.end method

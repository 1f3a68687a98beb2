# This template carries no advertising: there is no banner area to set up.
.class final Lcom/vendrix/pagelark/reader/Banner;
.super Ljava/lang/Object;
.source "Banner.smali"


.method private constructor <init>()V
    .registers 1

    invoke-direct {p0}, Ljava/lang/Object;-><init>()V

    return-void
.end method


.method static setUp(Landroid/app/Activity;)V
    .registers 1

    return-void
.end method

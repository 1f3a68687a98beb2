// What the language files set on widgets that Qt's property names do not cover.
#pragma once

// Installs the widget handler of SetPropertyText: tab captions, list items, sizes and positions.
void InstallWidgetPropertyText();

#pragma once

class QWidget;
class TImageOverlay;
enum class TSkinNameEnum;

class TFrontendFunctions final
{
public:
    TFrontendFunctions() = delete;

    // Lays AMask over AImage with the circle mask of the skin and size (50 or
    // 88), so the picture shows round on the skin's background. Called again
    // on a skin change. A size without a mask raises EResNotFound and leaves
    // the mask's picture as it was.
    static void SetCircledImageMask(QWidget& AImage, TImageOverlay& AMask, TSkinNameEnum ASkin,
                                    int ASize);
};

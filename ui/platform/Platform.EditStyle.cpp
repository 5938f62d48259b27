/*
 * Holds two optional colours and passes them to TSkinPainter only once both are set. The
 * destructor clears the painter's focused style if either colour was ever set.
 */
#include "Platform.EditStyle.h"

TEditStyleController::TEditStyleController(QObject* AParent) : QObject(AParent) {}

TEditStyleController::~TEditStyleController()
{
    if (FFocusedBorderColor || FFocusedColor)
        TSkinPainter::SetFocusedEditorStyle(std::nullopt, std::nullopt);
}

void TEditStyleController::SetFocusedBorderColor(TColor AColor)
{
    if (FFocusedBorderColor == AColor)
        return;
    FFocusedBorderColor = AColor;
    Apply();
}

void TEditStyleController::SetFocusedColor(TColor AColor)
{
    if (FFocusedColor == AColor)
        return;
    FFocusedColor = AColor;
    Apply();
}

void TEditStyleController::Apply()
{
    if (FFocusedBorderColor && FFocusedColor)
        TSkinPainter::SetFocusedEditorStyle(FFocusedBorderColor, FFocusedColor);
}

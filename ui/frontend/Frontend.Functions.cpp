/*
 * Lays a skin's circle-mask picture over an image widget.
 */
#include "Frontend.Functions.h"

#include "Frontend.Consts.h"
#include "ui/platform/Platform.Picture.h"
#include "ui/skin/Nx.Skin.h"

void TFrontendFunctions::SetCircledImageMask(QWidget& AImage, TImageOverlay& AMask,
                                             TSkinNameEnum ASkin, int ASize)
{
    // The target is set before loading, so a failed load leaves the mask attached to AImage with
    // its old picture.
    AMask.SetTarget(&AImage);
    AMask.SetPicture(
        LoadPictureFromResource(TFrontendConsts::CircleImageMaskResName(ASkin, ASize)));
}

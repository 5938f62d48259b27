/*
 * Helpers that set fixed properties on widgets: an image label that takes no interaction, tab
 * navigation in item views, and a dialog's default button.
 */
#include "Platform.ComponentFunctions.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>

void TComponentFunctions::SetImageReadOnlyProps(QLabel* AImageComp)
{
    // A translucent, unfilled background lets the parent show around the image.
    AImageComp->setAttribute(Qt::WA_TranslucentBackground);
    AImageComp->setAutoFillBackground(false);
    AImageComp->setAlignment(Qt::AlignCenter);
    AImageComp->setScaledContents(false);
    AImageComp->setFocusPolicy(Qt::NoFocus);
    AImageComp->setFrameShape(QFrame::NoFrame);
    AImageComp->setContextMenuPolicy(Qt::NoContextMenu);
    AImageComp->setTextInteractionFlags(Qt::NoTextInteraction);
}

void TComponentFunctions::SetGridTableViewDefaultProps(QAbstractItemView* AGridTableViewComp)
{
    // Tab moves between cells instead of leaving the view.
    AGridTableViewComp->setTabKeyNavigation(true);
}

void TComponentFunctions::SetDialogDefaultButton(QPushButton* AButton)
{
    // Made default anew: on a button that is default already the dialog would
    // not hear of it.
    AButton->setDefault(false);
    AButton->setDefault(true);
}

#pragma once

class QAbstractItemView;
class QLabel;
class QPushButton;

// Display settings every screen gives its controls of one kind.
class TComponentFunctions final
{
public:
    TComponentFunctions() = delete;

    // A picture shown as it is: transparent, centred, never stretched, no
    // focus, no frame, no context menu.
    static void SetImageReadOnlyProps(QLabel* AImageComp);
    // Tab moves the focus from cell to cell.
    static void SetGridTableViewDefaultProps(QAbstractItemView* AGridTableViewComp);
    // AButton, already within its dialog, becomes the dialog's default (Enter)
    // and the one the dialog gives the default back to whenever a focused
    // auto-default button loses the focus. A dialog records only a button made
    // default within it: one made default before it was put there loses the
    // default at the first such focus change, and nothing gives it back.
    static void SetDialogDefaultButton(QPushButton* AButton);
};

#pragma once

class QAbstractItemView;
class QLabel;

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
};

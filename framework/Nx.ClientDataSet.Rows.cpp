/*
 * Stores a data set's rows in order as an implicit treap. Nodes carry no key: a row's position is
 * the count of rows before it, found from the subtree size kept in each node, and random
 * priorities keep the tree shallow on average. Insert and Take split the tree at a position and
 * merge the pieces again. At walks down by subtree sizes and remembers the last position it found,
 * and every mutating method forgets that cache first. TakeAll and ForEach walk the tree without
 * recursion.
 */
#include "Nx.ClientDataSet.Rows.h"

TDataSetRecord::TDataSetRecord() = default;
TDataSetRecord::~TDataSetRecord() = default;

TDataSetRows::TDataSetRows() = default;

TDataSetRows::~TDataSetRows()
{
    // Row by row, so that dropping a large table never recurses deeply.
    TakeAll();
}

void TDataSetRows::Update(TNode& ANode)
{
    // This must run after a node's children change, from the bottom up, because every position
    // lookup relies on these sizes.
    ANode.Size = 1 + SizeOf(ANode.Left) + SizeOf(ANode.Right);
}

// The first ACount rows of ANode's subtree, and the rest.
std::pair<TDataSetRows::TLink, TDataSetRows::TLink> TDataSetRows::Split(TLink ANode, int ACount)
{
    if (!ANode)
        return {};
    // Example: with 3 rows on the left and ACount 5, the node and its left side go to the first
    // part, and Split goes on to the right with 5 - 3 - 1 = 1. An ACount past the end puts every
    // row in the first part, and a negative one puts every row in the second.
    if (SizeOf(ANode->Left) >= ACount) {
        auto [left, right] = Split(std::move(ANode->Left), ACount);
        ANode->Left = std::move(right);
        Update(*ANode);
        return {std::move(left), std::move(ANode)};
    }
    auto [left, right] = Split(std::move(ANode->Right), ACount - SizeOf(ANode->Left) - 1);
    ANode->Right = std::move(left);
    Update(*ANode);
    return {std::move(ANode), std::move(right)};
}

// The rows of ALeft followed by those of ARight.
TDataSetRows::TLink TDataSetRows::Merge(TLink ALeft, TLink ARight)
{
    if (!ALeft)
        return ARight;
    if (!ARight)
        return ALeft;
    // Every row of ALeft must come before every row of ARight. The higher priority becomes the
    // root, with ties going to the left, and this keeps the heap order that the depth depends on.
    if (ALeft->Priority >= ARight->Priority) {
        ALeft->Right = Merge(std::move(ALeft->Right), std::move(ARight));
        Update(*ALeft);
        return ALeft;
    }
    ARight->Left = Merge(std::move(ALeft), std::move(ARight->Left));
    Update(*ARight);
    return ARight;
}

std::uint32_t TDataSetRows::NextPriority()
{
    // xorshift: priorities need only look random to keep the tree shallow.
    FSeed ^= FSeed << 13;
    FSeed ^= FSeed >> 17;
    FSeed ^= FSeed << 5;
    return FSeed;
}

int TDataSetRows::Size() const
{
    return SizeOf(FRoot);
}

TDataSetRecord& TDataSetRows::At(int APosition) const
{
    // Asking again for the same position skips the walk.
    if (APosition == FCachedPosition)
        return *FCachedRecord;
    const TNode* node = FRoot.get();
    int position = APosition;
    while (node) {
        const int left = SizeOf(node->Left);
        if (position < left) {
            node = node->Left.get();
        } else if (position == left) {
            FCachedPosition = APosition;
            FCachedRecord = node->Record.get();
            return *node->Record;
        } else {
            // Example: looking for position 4 with 2 rows on the left passes those rows and the
            // node, then goes on at position 1 of the right subtree.
            position -= left + 1;
            node = node->Right.get();
        }
    }
    // Negative positions, and those at or past Size, end up here.
    throw EDataSetException(QStringLiteral("Row position out of range"));
}

void TDataSetRows::Insert(int APosition, TRecordPtr ARecord)
{
    ForgetCache();
    auto node = std::make_unique<TNode>();
    node->Record = std::move(ARecord);
    node->Priority = NextPriority();
    // As Split places them, a position past the end appends and a negative one prepends.
    auto [left, right] = Split(std::move(FRoot), APosition);
    FRoot = Merge(Merge(std::move(left), std::move(node)), std::move(right));
}

TDataSetRows::TRecordPtr TDataSetRows::Take(int APosition)
{
    ForgetCache();
    auto [left, rest] = Split(std::move(FRoot), APosition);
    auto [taken, right] = Split(std::move(rest), 1);
    FRoot = Merge(std::move(left), std::move(right));
    // An out-of-range position splits off nothing, so the tree is joined back unchanged and
    // nullptr is returned.
    return taken ? std::move(taken->Record) : nullptr;
}

std::vector<TDataSetRows::TRecordPtr> TDataSetRows::TakeAll()
{
    ForgetCache();
    std::vector<TRecordPtr> records;
    records.reserve(static_cast<size_t>(Size()));
    // Unlinks the tree iteratively: each node's left subtree is rotated up
    // until the node has none, then the node is taken.
    TLink node = std::move(FRoot);
    // Each rotation keeps the in-order sequence, so records come out in row order. Sizes are left
    // stale because every node is discarded, and each node is freed only once it has no children,
    // so freeing never recurses.
    while (node) {
        if (node->Left) {
            TLink left = std::move(node->Left);
            node->Left = std::move(left->Right);
            left->Right = std::move(node);
            node = std::move(left);
        } else {
            records.push_back(std::move(node->Record));
            node = std::move(node->Right);
        }
    }
    return records;
}

void TDataSetRows::Assign(std::vector<TRecordPtr> ARecords)
{
    TakeAll();
    for (auto& record : ARecords) {
        auto node = std::make_unique<TNode>();
        node->Record = std::move(record);
        node->Priority = NextPriority();
        // Merging at the right end keeps the order of ARecords.
        FRoot = Merge(std::move(FRoot), std::move(node));
    }
}

void TDataSetRows::ForEach(const std::function<bool(TDataSetRecord&)>& AVisit) const
{
    // In order without recursion: a stack of the nodes whose left side is done.
    std::vector<const TNode*> pending;
    const TNode* node = FRoot.get();
    while (node || !pending.empty()) {
        while (node) {
            pending.push_back(node);
            node = node->Left.get();
        }
        node = pending.back();
        pending.pop_back();
        // A false from AVisit stops the walk at once.
        if (!AVisit(*node->Record))
            return;
        node = node->Right.get();
    }
}

#pragma once

#include "Nx.ClientDataSet.h"

#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TDataSetRecordStore;

// One row: the values of every field (calculated ones as last worked out), the
// rows of its nested tables, and what the change log knows of it.
struct TDataSetRecord
{
    TDataSetRecord();
    ~TDataSetRecord();

    qint64 Id = 0;
    std::vector<QVariant> Values;
    std::vector<std::unique_ptr<TDataSetRecordStore>> Nested;
    TUpdateStatus Status = usUnmodified;
};

// The rows of one table level in their order, held in a tree that counts the
// rows beneath each node (a treap ordered by position): reaching, inserting and
// removing a row by its position, and searching an ordered table, take a number
// of steps that grows with the logarithm of the row count. Reading the same
// position again (all fields of the current row) is answered from a cache.
class TDataSetRows
{
public:
    using TRecordPtr = std::unique_ptr<TDataSetRecord>;

    TDataSetRows();
    ~TDataSetRows();
    TDataSetRows(const TDataSetRows&) = delete;
    TDataSetRows& operator=(const TDataSetRows&) = delete;

    int Size() const;
    bool Empty() const { return Size() == 0; }
    TDataSetRecord& At(int APosition) const;
    void Insert(int APosition, TRecordPtr ARecord);
    TRecordPtr Take(int APosition);
    // Every row, in order; the table is left empty.
    std::vector<TRecordPtr> TakeAll();
    // Replaces the rows with these, in this order.
    void Assign(std::vector<TRecordPtr> ARecords);

    // The first position whose row does not satisfy ABefore, for a predicate
    // that holds for a leading run of rows only (as std::partition_point).
    template <typename TBefore> int PartitionPoint(const TBefore& ABefore) const;
    // Calls AVisit with every row in order until it returns false.
    void ForEach(const std::function<bool(TDataSetRecord&)>& AVisit) const;

private:
    struct TNode;
    using TLink = std::unique_ptr<TNode>;
    struct TNode
    {
        TRecordPtr Record;
        TLink Left;
        TLink Right;
        std::uint32_t Priority = 0; // a parent's is never below its children's
        int Size = 1;               // rows in this subtree
    };

    static int SizeOf(const TLink& ANode) { return ANode ? ANode->Size : 0; }
    static void Update(TNode& ANode);
    static std::pair<TLink, TLink> Split(TLink ANode, int ACount);
    static TLink Merge(TLink ALeft, TLink ARight);
    std::uint32_t NextPriority();
    void ForgetCache() const { FCachedPosition = -1; }

    TLink FRoot;
    std::uint32_t FSeed = 2463534242u;
    mutable int FCachedPosition = -1;
    mutable TDataSetRecord* FCachedRecord = nullptr;
};

template <typename TBefore> int TDataSetRows::PartitionPoint(const TBefore& ABefore) const
{
    int position = 0;
    const TNode* node = FRoot.get();
    while (node) {
        if (ABefore(static_cast<const TDataSetRecord&>(*node->Record))) {
            position += SizeOf(node->Left) + 1;
            node = node->Right.get();
        } else {
            node = node->Left.get();
        }
    }
    return position;
}

// The rows of one table level, in index order.
struct TDataSetRecordStore
{
    TDataSetRows Rows;
    int Deleted = 0; // logged deletions
};

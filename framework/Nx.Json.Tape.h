#pragma once

// An answer's JSON read in one pass over its UTF-8 bytes into a flat list of
// its values, which the converter (Nx.Json.h) then walks member by member.
//
// It takes strict JSON only, and only what it can read exactly as Qt's
// QJsonDocument reads it: a document that is an object or an array, strings
// of well-formed UTF-8 without raw control characters or byte-order marks, the
// escapes JSON defines, numbers that are finite and not denormal, at most
// MaxDepth levels.
// Anything else (a syntax error, and the forms Qt's parser tolerates besides)
// makes Parse return false, and the caller leaves the text to Qt's parser,
// which then reports the error or reads the rest. So a text reads the same
// whichever parser took it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <vector>

class TJsonTape final
{
public:
    enum class TType : quint8
    {
        Null,
        False,
        True,
        Number,
        String,
        Array,
        Object
    };

    static constexpr int MaxDepth = 256;

    // False when the text is not one this reader takes (see above); the tape
    // is then empty.
    bool Parse(QByteArrayView AText);

    class TValue;
    // The document itself (an object or an array). Valid while the tape and
    // the text given to Parse live.
    TValue Root() const;

private:
    struct TNode
    {
        TType Type = TType::Null;
        bool Escaped = false; // a string with escapes in it
        quint32 Count = 0;    // string: bytes between the quotes; array: elements; object: members
        union {
            double Number = 0;
            quint32 Begin; // string: the first byte after the opening quote
            quint32 End;   // array, object: the node after the last of its own
        };
    };

    class TParser;
    friend class TValue;

    QByteArrayView FText;
    std::vector<TNode> FNodes;
};

// One value of the tape, read as QJsonValue reads the same value.
class TJsonTape::TValue final
{
public:
    TValue(const TJsonTape& ATape, quint32 AIndex) : FTape(&ATape), FIndex(AIndex) {}

    TType Type() const { return Node().Type; }
    bool IsNull() const { return Type() == TType::Null; }
    bool IsString() const { return Type() == TType::String; }
    bool IsNumber() const { return Type() == TType::Number; }
    bool IsBool() const { return Type() == TType::True || Type() == TType::False; }
    bool IsArray() const { return Type() == TType::Array; }
    bool IsObject() const { return Type() == TType::Object; }
    // Elements of an array, members of an object; 0 for other values.
    quint32 Count() const { return IsArray() || IsObject() ? Node().Count : 0; }

    // The text of a string, "" for any other value.
    QString ToString() const;
    // A string's bytes between its quotes as they stand in the document:
    // its UTF-8 text unless it has escapes.
    QByteArrayView Raw() const;
    bool HasEscapes() const { return Node().Escaped; }
    double ToDouble() const { return IsNumber() ? Node().Number : 0; }
    bool ToBool() const { return Type() == TType::True; }

    // AVisit(element) for each element of an array, in order.
    template <typename TVisit> void ForEachElement(TVisit&& AVisit) const
    {
        if (!IsArray())
            return;
        quint32 index = FIndex + 1;
        for (quint32 i = 0; i < Node().Count; ++i) {
            const TValue element(*FTape, index);
            AVisit(element);
            index = element.Next();
        }
    }

    // AVisit(key, value) for each member of an object, in the document's
    // order; a key that is given twice is visited twice. Keys are strings.
    template <typename TVisit> void ForEachMember(TVisit&& AVisit) const
    {
        if (!IsObject())
            return;
        quint32 index = FIndex + 1;
        for (quint32 i = 0; i < Node().Count; ++i) {
            const TValue key(*FTape, index);
            const TValue value(*FTape, index + 1);
            AVisit(key, value);
            index = value.Next();
        }
    }

private:
    const TNode& Node() const { return FTape->FNodes[FIndex]; }
    // The index of the value after this one and all it holds.
    quint32 Next() const { return IsArray() || IsObject() ? Node().End : FIndex + 1; }

    const TJsonTape* FTape;
    quint32 FIndex;
};

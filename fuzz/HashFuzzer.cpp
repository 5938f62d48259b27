// Base64 and the password scrambler: any bytes and any text go through both
// ways and come back as they were; decoding foreign text refuses or decodes,
// and what it decodes encodes to a text that decodes the same.

#include "FuzzSupport.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Hash.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray bytes = BytesOf(AData, ASize);
    const QString text = QString::fromUtf8(bytes);
    const QString latin1 = QString::fromLatin1(bytes);

    const QByteArray encodedBytes = THashBase64::EncodeBytes(bytes);
    const QString encodedBytesText = QString::fromLatin1(encodedBytes);
    FUZZ_CHECK(THashBase64::DecodeBytes(encodedBytesText) == bytes, encodedBytesText);
    for (const char c : encodedBytes)
        FUZZ_CHECK(static_cast<unsigned char>(c) < 128, encodedBytesText);

    const QString encodedText = THashBase64::Encode(text);
    FUZZ_CHECK(THashBase64::Decode(encodedText) == text, encodedText);

    // Foreign text: whatever it decodes to is stable once encoded again.
    const QByteArray decoded = THashBase64::DecodeBytes(latin1);
    FUZZ_CHECK(THashBase64::DecodeBytes(QString::fromLatin1(THashBase64::EncodeBytes(decoded))) ==
                   decoded,
               latin1);
    try {
        THashBase64::Decode(latin1);
    } catch (const EHashBase64Exception&) {
    }

    // Blank texts scramble to the empty text, by design; every other one comes back.
    if (!IsEmpty(text)) {
        const QString scrambled = THashRandom::Encode(text);
        FUZZ_CHECK(scrambled.size() == 2 * THashBase64::Encode(text).size(), scrambled);
        FUZZ_CHECK(THashRandom::Decode(scrambled) == text, scrambled);
    }
    try {
        const QString unscrambled = THashRandom::Decode(latin1);
        FUZZ_CHECK(IsEmpty(unscrambled) ||
                       THashRandom::Decode(THashRandom::Encode(unscrambled)) == unscrambled,
                   latin1);
    } catch (const EHashRandomException&) {
    } catch (const EHashBase64Exception&) {
    }
    return 0;
}

// Query parameters ("condition=...&sort=...&pagination=...&options=..."), as a
// request carries them: what is accepted writes parameters that read back to
// the same query.

#include "FuzzSupport.h"
#include "framework/Nx.Querying.h"
#include "framework/Nx.QueryingParams.h"

#include <memory>

namespace {

std::shared_ptr<IQuerying> TryRead(const QString& AParams)
{
    try {
        return TQuerying::New(AParams);
    } catch (const Exception&) {
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QString params = QString::fromUtf8(BytesOf(AData, ASize));
    static_cast<void>(TQueryingParser::SplitParams(params));
    const std::shared_ptr<IQuerying> query = TryRead(params);
    if (!query)
        return 0;

    QString written;
    try {
        written = query->ToParams();
    } catch (const Exception& e) {
        FuzzFailure("an accepted query cannot be written", params + "\n" + e.Message());
    }
    const std::shared_ptr<IQuerying> again = TryRead(written);
    FUZZ_CHECK(again != nullptr, params + "\n" + written);
    FUZZ_CHECK(again->BuildConditionParamValue() == query->BuildConditionParamValue(), written);
    FUZZ_CHECK(again->BuildSortParamValue() == query->BuildSortParamValue(), written);
    FUZZ_CHECK(again->BuildPaginationParamValue() == query->BuildPaginationParamValue(), written);
    // Options with both switches off are not sent at all, so they read back as
    // the defaults: by design, the one part that does not come back.
    const auto options = query->GetOptions();
    if (options->GetLoadBlobs() || options->GetLoadDetails())
        FUZZ_CHECK(again->ToParams() == written, written + "\n" + again->ToParams());
    return 0;
}

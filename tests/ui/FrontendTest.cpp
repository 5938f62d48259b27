/*
 * Tests frontend helpers: circle mask pictures for each skin and size, connection and version
 * texts, the frontend settings object and its conversion into a REST client configuration, and
 * laying a circle mask over a picture widget. The mask tests grab the window and compare pixels,
 * so the mask must be drawn above the picture and take the background colour of the chosen skin.
 * The settings tests go through JSON text and a file in a temporary directory.
 */
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.ResourceUtils.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/TestSupport.h"
#include "ui/frontend/Frontend.Config.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/frontend/Frontend.Functions.h"
#include "ui/platform/Platform.Picture.h"
#include "ui/skin/Nx.Skin.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FrontendConsts, CircleMasksCoverTheCornersInTheSkinsBackground)
{
    struct TCase
    {
        TSkinNameEnum Skin;
        int Size;
        QString Name;
        QRgb Background;
    } cases[] = {
        {.Skin = TSkinNameEnum::White,
         .Size = 88,
         .Name = "IM_CIRCLE_MASK_WHITE_88",
         .Background = qRgb(255, 255, 255)},
        {.Skin = TSkinNameEnum::White,
         .Size = 50,
         .Name = "IM_CIRCLE_MASK_WHITE_50",
         .Background = qRgb(255, 255, 255)},
        {.Skin = TSkinNameEnum::Dark,
         .Size = 50,
         .Name = "IM_CIRCLE_MASK_DARK_50",
         .Background = qRgb(50, 50, 50)},
        {.Skin = TSkinNameEnum::Dark,
         .Size = 88,
         .Name = "IM_CIRCLE_MASK_DARK_88",
         .Background = qRgb(50, 50, 50)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(TFrontendConsts::CircleImageMaskResName(c.Skin, c.Size), c.Name);
        const QImage mask = LoadPictureFromResource(c.Name).toImage();
        ASSERT_EQ(mask.size(), QSize(c.Size, c.Size));
        // Corners are opaque in the skin's background colour, so the mask hides the picture's
        // square corners.
        EXPECT_EQ(mask.pixel(0, 0), c.Background | 0xFF000000);
        EXPECT_EQ(mask.pixel(c.Size - 1, c.Size - 1), c.Background | 0xFF000000);
        // The centre and a point 2 pixels below the top edge are fully transparent, so the circle
        // reaches almost to the edge.
        EXPECT_EQ(qAlpha(mask.pixel(c.Size / 2, c.Size / 2)), 0);
        EXPECT_EQ(qAlpha(mask.pixel(c.Size / 2, 2)), 0); // the circle touches the edges
    }
}

TEST(FrontendConsts, ConnectionInfoShowsTheTenantOfTheLastLogin)
{
    const auto config = TRestClientBuilder::NewConfig();
    config->SetServer("fabora.example").SetPort(443);
    TRestClientBuilder::Build(config, nullptr, nullptr);
    // The text reads the live REST configuration, so the tenant set afterwards appears without a
    // rebuild; before that it is empty after the label.
    EXPECT_EQ(TFrontendConsts::GetConnectionInfo(), "Conectado em: ");
    config->SetSubDomain("acme");
    EXPECT_EQ(TFrontendConsts::GetConnectionInfo(), "Conectado em: acme");
    // Released so later tests start without a REST client container.
    TRestClientContainerSingleton::ReleaseInstance();

    EXPECT_EQ(TFrontendConsts::GetVersionInfo(), "Versão: " + TAppUtils::VersionNo);
    EXPECT_FALSE(TAppUtils::VersionNo.isEmpty());
}

TEST(FrontendConfig, TravelsAsTheSettingsFileAndBecomesTheRestClientConfig)
{
    TFrontendConfig config;
    // A new object saves as HTTP with an empty server and port 0.
    EXPECT_EQ(config.SaveToString(), R"({"RestProtocol":"Http","RestServer":"","RestPort":0})");

    QTemporaryDir dir;
    const QString fileName = dir.filePath("FaboraWin.cfg");
    config.SetRestProtocol(THttpProtocolEnum::Https);
    config.SetRestServer("mes.acme.com.br");
    config.SaveToFile(fileName);
    const auto read = TJsonObject::CreateFromFile<TFrontendConfig>(fileName);
    EXPECT_EQ(read->SaveToString(),
              R"({"RestProtocol":"Https","RestServer":"mes.acme.com.br","RestPort":0})");

    // Members the file leaves out keep the values of a new object.
    TFrontendConfig partial;
    // Keys missing from the JSON keep the defaults of a new object instead of being reset.
    partial.LoadFromString(R"({"RestServer":"10.0.0.5"})");
    EXPECT_EQ(partial.RestProtocol(), THttpProtocolEnum::Http);
    EXPECT_EQ(partial.RestPort(), 0);

    std::shared_ptr<IRestClientConfig> restConfig;
    {
        TFrontendConfig source;
        source.SetRestProtocol(THttpProtocolEnum::Https);
        source.SetRestServer("mes.acme.com.br");
        // The REST configuration outlives the source object, whose scope ends on the next line.
        restConfig = source.ToRestClientConfig();
    }
    EXPECT_EQ(restConfig->GetProtocol(), THttpProtocolEnum::Https);
    EXPECT_EQ(restConfig->GetServer(), "mes.acme.com.br");
    // Port 0 means the protocol's default port, 443 for HTTPS.
    EXPECT_EQ(restConfig->GetPort(), 443); // port 0: the protocol's own
    EXPECT_EQ(restConfig->GetSubDomain(), "");
}

namespace {

// A red square picture with its circle mask laid over it, inside a window.
class CircledImage : public testing::Test
{
protected:
    CircledImage()
    {
        FWindow.resize(300, 200);
        FImage = new QLabel(&FWindow);
        FImage->setAutoFillBackground(true);
        FImage->setStyleSheet("background: red");
        FImage->setGeometry(10, 20, 88, 88);
        FMask = new TImageOverlay(&FWindow);
        FWindow.show();
    }

    // Alpha is forced to opaque so grabs compare by colour alone.
    QRgb At(int AX, int AY) { return FWindow.grab().toImage().pixel(AX, AY) | 0xFF000000; }

    QWidget FWindow;
    QLabel* FImage;
    TImageOverlay* FMask;
};

} // namespace

TEST_F(CircledImage, TheMaskRoundsThePictureAndFollowsIt)
{
    TFrontendFunctions::SetCircledImageMask(*FImage, *FMask, TSkinNameEnum::Dark, 88);
    EXPECT_EQ(FMask->geometry(), FImage->geometry());
    // The image's centre shows red through the mask's transparent circle, while a point just
    // inside its top-left corner shows the dark skin's background.
    EXPECT_EQ(At(10 + 44, 20 + 44), qRgb(255, 0, 0));
    EXPECT_EQ(At(10 + 1, 20 + 1), qRgb(50, 50, 50));

    FImage->setGeometry(40, 30, 50, 50);
    EXPECT_EQ(FMask->geometry(), FImage->geometry());
    // Moving and shrinking the image moves the mask with it and scales the mask to 50x50.
    EXPECT_EQ(At(40 + 1, 30 + 1), qRgb(50, 50, 50)); // scaled to the new size
    EXPECT_EQ(At(40 + 25, 30 + 25), qRgb(255, 0, 0));
    FImage->raise();
    // Raising the image does not bring it above the mask.
    EXPECT_EQ(At(40 + 1, 30 + 1), qRgb(50, 50, 50)); // still on top
    FImage->hide();
    // The mask hides and shows together with the image.
    EXPECT_TRUE(FMask->isHidden());
    FImage->show();
    EXPECT_FALSE(FMask->isHidden());

    // A skin change re-lays the mask with the other colour.
    TFrontendFunctions::SetCircledImageMask(*FImage, *FMask, TSkinNameEnum::White, 50);
    EXPECT_EQ(At(40 + 1, 30 + 1), qRgb(255, 255, 255));
    // The mask lets mouse events through to the picture under it.
    EXPECT_TRUE(FMask->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(CircledImage, ASizeWithoutAMaskKeepsThePictureItHad)
{
    TFrontendFunctions::SetCircledImageMask(*FImage, *FMask, TSkinNameEnum::White, 88);
    const qint64 before = FMask->Picture().cacheKey();
    // There is no mask resource for size 60, so the call fails with the resource error and leaves
    // the earlier picture in place, checked through its cache key.
    EXPECT_THROW(TFrontendFunctions::SetCircledImageMask(*FImage, *FMask, TSkinNameEnum::White, 60),
                 EResNotFound);
    EXPECT_EQ(FMask->Picture().cacheKey(), before);
}

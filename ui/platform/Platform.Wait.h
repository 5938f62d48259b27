#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QLabel;

// The busy spinner: dots on a circle, one after the other lit, turning while
// the indicator is shown and started.
class TActivityIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit TActivityIndicator(QWidget* AParent = nullptr);

    void Start();
    void Stop();
    bool IsActive() const { return FActive; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void timerEvent(QTimerEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    void UpdateTimer();

    QBasicTimer FTimer;
    bool FActive = false;
    int FStep = 0;
};

// The centred panel of the wait overlay: spinner, bold title and a line of text.
class TWaitPanel final : public QFrame
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 300;
    static constexpr int DesignHeight = 86;

    TWaitPanel(const QString& ATitle, const QString& AContent, QWidget* AParent);

    QString Title() const;
    QString Content() const;
    TActivityIndicator* Indicator() const { return FIndicator; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;

private:
    TActivityIndicator* FIndicator;
    QLabel* FTitle;
    QLabel* FContent;
};

// Lays a cover over AOwner's whole area (5 pixels past each edge) and the
// panel, centred, above it. Until it is destroyed nothing under it can be
// clicked, typed into or reached by shortcuts; the cover follows every change
// of the owner's size and the panel stays centred. Both are children of the
// owner, so a destroyed owner takes them along; destroying the overlay first
// removes them and gives the focus back.
class TWaitOverlay final
{
public:
    TWaitOverlay(QWidget* AOwner, const QPixmap& ABackground, const QString& ATitle,
                 const QString& AContent);
    ~TWaitOverlay();
    TWaitOverlay(const TWaitOverlay&) = delete;
    TWaitOverlay& operator=(const TWaitOverlay&) = delete;

    QWidget* Cover() const;
    TWaitPanel* Panel() const;

private:
    QPointer<QWidget> FCover;
    QPointer<TWaitPanel> FPanel;
    QPointer<QWidget> FFocusBefore;
};

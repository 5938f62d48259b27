/*
 * Binds a control to one field of a client data set. TFieldDataLink listens to the data set's
 * notices to its views and hands a callback the named field, or null when there is nothing to
 * show. TDBLabel and TDBImage each own one link parented to themselves, and turn that field into
 * shown text or a decoded picture. SetDataBinding drops the old data set's connections before
 * taking the new one, then refreshes at once, so the control matches the current row without
 * waiting for a notice.
 */
#include "Platform.DataControls.h"

#include "framework/Nx.ClientDataSet.h"

#include <QPainter>

TFieldDataLink::TFieldDataLink(QObject* AParent, TShowField AShowField)
    : QObject(AParent), FShowField(std::move(AShowField))
{}

void TFieldDataLink::SetDataBinding(TClientDataSet* ADataSet, const QString& AFieldName)
{
    // Drops every connection from the old data set to this link, so a rebound link does not
    // refresh on the old data set's notices too.
    if (FDataSet)
        disconnect(FDataSet, nullptr, this, nullptr);
    FDataSet = ADataSet;
    FFieldName = AFieldName;
    if (FDataSet) {
        // Every kind of change a view hears of may change what the current row shows.
        const auto refresh = [this] { Refresh(); };
        connect(FDataSet, &TClientDataSet::DataSetChanged, this, refresh);
        connect(FDataSet, &TClientDataSet::RecordInserted, this, refresh);
        connect(FDataSet, &TClientDataSet::RecordRemoved, this, refresh);
        connect(FDataSet, &TClientDataSet::RecordChanged, this, refresh);
        connect(FDataSet, &TClientDataSet::RecordMoved, this, refresh);
        connect(FDataSet, &TClientDataSet::CurrentRowChanged, this, refresh);
        connect(FDataSet, &TClientDataSet::StateChanged, this, refresh);
    }
    Refresh();
}

void TFieldDataLink::Refresh()
{
    const TField* field =
        FDataSet && FDataSet->Active() ? FDataSet->FindField(FFieldName) : nullptr;
    FShowField(field);
}

TDBLabel::TDBLabel(QWidget* AParent)
    : TElidedLabel(AParent), FDataLink(new TFieldDataLink(this, [this](const TField* AField) {
          SetFullText(AField ? AField->AsString() : QString());
      }))
{}

void TDBLabel::SetDataBinding(TClientDataSet* ADataSet, const QString& AFieldName)
{
    FDataLink->SetDataBinding(ADataSet, AFieldName);
}

TDBImage::TDBImage(QWidget* AParent)
    : QLabel(AParent), FDataLink(new TFieldDataLink(this, [this](const TField* AField) {
          // Bytes that fail to load leave the pixmap null, and paintEvent then draws nothing.
          QPixmap picture;
          if (AField)
              picture.loadFromData(AField->Value().toByteArray());
          FPicture = picture;
          update();
      }))
{}

void TDBImage::SetDataBinding(TClientDataSet* ADataSet, const QString& AFieldName)
{
    FDataLink->SetDataBinding(ADataSet, AFieldName);
}

void TDBImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QSize size = FPicture.size();
    // Example: a 400x200 picture in a 100x100 contents rect scales to 100x50 and is centred,
    // leaving 25 pixels above and below.
    size.scale(contentsRect().size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(contentsRect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, FPicture);
}

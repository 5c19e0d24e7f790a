// The guided tour: a card under each place of the main window in turn, over a mask that leaves that place clear.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <memory>

class DlgTourPrivate;
class TourMaskWidget;

struct TourStep {
    QString title;
    QString tip;
    // In the parent's coordinates.
    QRect targetRect;
};

class DlgTour : public QDialog {
    Q_OBJECT
public:
    // The card and its mask are children of parent, which they cover.
    explicit DlgTour(QWidget* parent);
    ~DlgTour() override;

    void setSteps(const QList<TourStep>& steps);
    int getStepIndex() const { return stepIndex; }
    TourMaskWidget* getMask() const;

public slots:
    // One step on or back; past the last step the tour ends.
    void applyStepsData(bool forward);
    void onBtnSkipClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<DlgTourPrivate> d;
    QList<TourStep> steps;
    int stepIndex = -1;
};

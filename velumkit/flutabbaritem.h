// One cell of the segmented tab strip: optional glyph, text and a separator to the next cell.
#pragma once

#include <QFrame>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluTabBarItemPrivate;

class VELUMKIT_EXPORT FluTabBarItem : public QFrame {
    Q_OBJECT
public:
    explicit FluTabBarItem(QWidget* parent = nullptr);
    ~FluTabBarItem() override;

    void setIndex(int index);
    int getIndex() const;
    void setText(const QString& text);
    void setIcon(FluIconType::IconName icon);
    void setSeparator(bool visible);
    // Stores only; it shows after the next applyStyleSheet().
    void setChecked(bool checked);
    bool isChecked() const;

    // In pixels as given, not scaled.
    void setOriginalFixedSize(int width, int height);

    void applyStyleSheet();

private:
    std::unique_ptr<FluTabBarItemPrivate> d;
};

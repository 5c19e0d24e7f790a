// One row of the material browser's lists: a small picture and a caption.
#pragma once

#include <QWidget>
#include <memory>

class MaterialItemPrivate;

class MaterialItem : public QWidget {
    Q_OBJECT
public:
    explicit MaterialItem(QWidget* parent = nullptr);
    ~MaterialItem() override;

    // Shows the picture at path scaled to the row's picture size; a path that loads no picture changes nothing.
    void setThumbnail(const QString& path);
    void setText(const QString& text);
    QString text() const;
    bool hasThumbnail() const;

private:
    std::unique_ptr<MaterialItemPrivate> d;
};

// One card of the home page's recent projects: a file picture above a strip with the project's name and a
// more-actions button.
#pragma once

#include <QWidget>
#include <memory>

class LatestProjectItemPrivate;

class LatestProjectItem : public QWidget {
    Q_OBJECT
public:
    explicit LatestProjectItem(QWidget* parent = nullptr);
    ~LatestProjectItem() override;

    // Replaces the name shown in the bottom strip.
    void setText(const QString& text);

private:
    friend class LatestProjectItemPrivate;
    std::unique_ptr<LatestProjectItemPrivate> d;
};

// The home page's grid of recent-project cards, laid out in as many columns as its width holds when it is
// first shown.
#pragma once

#include <QWidget>
#include <memory>

class LatestProjectPrivate;

class LatestProject : public QWidget {
    Q_OBJECT
public:
    explicit LatestProject(QWidget* parent = nullptr);
    ~LatestProject() override;

    // How a grid of a given width lays out its cards.
    struct Layout {
        int columns = 0;
        int cardWidth = 0;
        // Row of the spacer that keeps the cards at the top.
        int spacerRow = 0;
        // All cards in row 0, with a spacer after them that keeps them at the left.
        bool trailingSpacer = false;
    };
    static Layout layoutFor(int width);
    static constexpr int kCardCount = 20;

protected:
    // Fills the grid, at the width it settles at, the first time a show finds at least one column; the cards
    // keep their places when the width changes later.
    void showEvent(QShowEvent* event) override;

private:
    friend class LatestProjectPrivate;
    std::unique_ptr<LatestProjectPrivate> d;
};

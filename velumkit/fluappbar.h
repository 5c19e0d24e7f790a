// Title bar that replaces the system frame: moves and resizes its window, carries the title, project tabs and
// the window buttons.
#pragma once

#include <QFrame>
#include <QRect>
#include <memory>

#include "fluappbartype.h"
#include "velumkit_global.h"

class FluAppBarPrivate;

class VELUMKIT_EXPORT FluAppBar : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool pIsStayTop READ getIsStayTop WRITE setIsStayTop NOTIFY pIsStayTopChanged)
    Q_PROPERTY(bool pIsFixedSize READ getIsFixedSize WRITE setIsFixedSize NOTIFY pIsFixedSizeChanged)
    Q_PROPERTY(bool pIsDefaultClosed READ getIsDefaultClosed WRITE setIsDefaultClosed NOTIFY pIsDefaultClosedChanged)
    Q_PROPERTY(bool pIsOnlyAllowMinAndClose READ getIsOnlyAllowMinAndClose WRITE setIsOnlyAllowMinAndClose NOTIFY
                   pIsOnlyAllowMinAndCloseChanged)
    Q_PROPERTY(int pAppBarHeight READ getAppBarHeight WRITE setAppBarHeight NOTIFY pAppBarHeightChanged)
public:
    // Builds the bar on the parent's window, which becomes frameless.
    explicit FluAppBar(QWidget* parent = nullptr);
    ~FluAppBar() override;

    bool getIsStayTop() const;
    void setIsStayTop(bool stayTop);
    bool getIsFixedSize() const;
    // A fixed-size window is not resized from its border and only fades when closed by closeWindow().
    void setIsFixedSize(bool fixedSize);
    bool getIsDefaultClosed() const;
    // True: the close button closes the window. False: it emits closeButtonClicked() and the owner decides.
    void setIsDefaultClosed(bool defaultClosed);
    bool getIsOnlyAllowMinAndClose() const;
    void setIsOnlyAllowMinAndClose(bool onlyMinAndClose);
    int getAppBarHeight() const;
    // Unscaled: the height is used as given.
    void setAppBarHeight(int height);

    void setWindowButtonFlag(FluAppBarType::ButtonType flag, bool on = true);
    void setWindowButtonFlags(FluAppBarType::ButtonTypes flags);
    FluAppBarType::ButtonTypes getWindowButtonFlags() const;
    void setBarStyle(FluAppBarType::BarType barType);

    void setProjectTabsClosable(bool closable);
    void setProjectHomeTabEnabled(bool enabled);
    void setProjectAddButtonVisible(bool visible);
    void setWorkflowButtonVisible(bool visible);
    // Adds and selects a tab; an empty title becomes "Untitled".
    void addProjectTab(const QString& title);
    // Counts the home tab.
    int getProjectTabCount() const;
    // Renames a tab (index counts Home as 0) and sets its tool tip; an empty title becomes "Untitled". An index
    // out of range changes nothing.
    void setProjectTabTitle(int index, const QString& title, const QString& toolTip = QString());
    QString getProjectTabTitle(int index) const;

    QRect getMinButtonRect() const;
    QRect getMaxButtonRect() const;
    QRect getCloseButtonRect() const;

    // Fades (and, for a normal resizable window, shrinks) the window, then closes it.
    void closeWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void applyPixelRatio();

signals:
    void pIsStayTopChanged();
    void pIsFixedSizeChanged();
    void pIsDefaultClosedChanged();
    void pIsOnlyAllowMinAndCloseChanged();
    void pAppBarHeightChanged();
    void projectTabAddClicked();
    void projectTabCurrentChanged(int index);
    void projectTabCloseRequested(int index);
    void workflowButtonClicked();
    void closeButtonClicked();

private:
    std::unique_ptr<FluAppBarPrivate> d;
};

// The "文生图" (text to image) panel: a prompt, and optionally a reference picture, sent to the image service the
// user set up; the pictures it makes are fetched into the cache and shown in the chat, from where the user
// places one in the drawing.
#pragma once

#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

#include "fludialog.h"
#include "imagegenrequest.h"

class ChatGPTReply;
class DlgChatGPTPrivate;
class QNetworkAccessManager;
class QNetworkReply;

class DlgChatGPT : public FluDialog {
    Q_OBJECT
public:
    // One picture to fetch.
    struct ImageInfo {
        ImageInfo(const QString& fileName, const QString& url, int saved) : fileName(fileName), url(url), saved(saved)
        {}
        // Its name in the cache directory.
        QString fileName;
        QString url;
        // 1 once written.
        int saved = 0;
    };
    // Where the service is and its key, asked at every send.
    using ServiceReader = std::function<ImageServiceSettings()>;

    explicit DlgChatGPT(QWidget* parent = nullptr, ServiceReader service = ServiceReader());
    ~DlgChatGPT() override;

    // What the user is told while the service is not set: which entries, in which file and folder.
    static QString serviceSetupText(const QString& settingsFile);
    // Posts the request for the prompt to the service's address with its key.
    void sendPostRequest(const QString& prompt, const QUrl& endpoint, const QString& key);
    // Fetches the next picture the service named; ends the run when none is left.
    void downloadNextImage();
    // A bubble at the end of the chat: a prompt or a notice.
    void appendUserMessage(const QString& text);
    QSize measureContentSize(int maxWidth, const QString& text) const;
    // The current request's answer with a spinner for each picture asked for; closeWait removes it.
    void showWait();
    void closeWait();
    // Hands a fetched picture to the current answer.
    void appendAiMessages(const QString& path);
    // A row of its own showing the picture.
    void appendAiMessage(const QString& path);

    bool isReady() const { return ready; }
    const QList<ImageInfo>& downloadQueue() const { return queue; }
    QSize requestedImageSize() const { return imageSize; }
    ChatGPTReply* currentReplyWidget() const;

protected slots:
    void onSliderNumberImagesValueChanged(int value);
    void onSliderInterfaceStepsValueChanged(int value);
    void onSliderGuidanceScaleValueChanged(int value);
    void onEdtPromptFocusIn();
    void onEdtPromptFocusOut();
    void onBtnSendPromptClicked();
    void onNetworkReplyFinished();
    void onBtnImageSize_1_1Clicked();
    void onBtnImageSize_1_2Clicked();
    void onBtnImageSize_3_2Clicked();
    void onBtnImageSize_3_4Clicked();
    void onBtnImageSize_16_9Clicked();
    void onBtnImageSize_9_16Clicked();
    void onBtnSeedRefreshClicked();
    void onBtnImportImageClicked(const QString& filename = QString());
    void onComboChangeAPIIndexChanged(int index);

private:
    void createConnections();
    void chooseAspect(int button);
    void replaceReply(QNetworkReply* reply);
    void onDownloadProgress(qint64 received, qint64 total);
    // The generation reply: the pictures it names are fetched, or the run ends saying why not.
    void takeGenerationReply(QNetworkReply* reply);
    // One picture fetched: saved and shown, or told why not; then the next.
    void takeDownload(QNetworkReply* reply);
    // Tells the user that the picture under way could not be downloaded, and why.
    void tellNotDownloaded(const QString& why);
    // Why a reply failed: its HTTP status, or the network's words.
    static QString failureOf(const QNetworkReply* reply);
    // Back to idle after every outcome: the answer keeps the pictures that came, or goes when none did.
    void endRun();

    std::unique_ptr<DlgChatGPTPrivate> d;
    QNetworkAccessManager* network = nullptr;
    QPointer<QNetworkReply> currentReply;
    // 0: the generation request; 1: a picture download.
    int replyKind = 0;
    QList<ImageInfo> queue;
    int apiChoice = 0;
    QSize imageSize = QSize(1024, 1024);
    QString referencePath;
    quint64 seed = 4999999999ULL;
    int downloadIndex = 0;
    int savedCount = 0;
    bool ready = true;
    bool waitShown = false;
    int numberImages = 1;
    ServiceReader service;
    // The download was stopped by the panel (too large), not by the network.
    bool downloadRejected = false;
    QString cacheDir;
};

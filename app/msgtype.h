// Icon kinds and display times shared by the alert dialog, the toast and the notifications.
#pragma once

#include <QPixmap>
#include <QString>
#include <iterator>

enum MsgICON : int {
    MsgAgree = 0,
    MsgError = 1,
    MsgQuestion = 2,
    MsgPatience = 3,
    MsgInquiry = 4,
    MsgWarningBlue = 5,
    MsgWarningRed = 6,
    MsgWarningYellow = 7,
};

// Display time in milliseconds; every caller passes the short time.
enum MsgLENGTH : int {
    MsgLengthShort = 2000,
};

// The picture of an icon kind among the program's resources; empty for a value outside the kinds.
inline QString msgIconPicture(int icon)
{
    static const char* const kPictures[] = {
        ":/res/drawable/img_toast_agree.png",       ":/res/drawable/img_toast_error.png",
        ":/res/drawable/img_toast_question.png",    ":/res/drawable/img_toast_patience.png",
        ":/res/drawable/img_toast_question.png",    ":/res/drawable/img_toast_warning_blue.png",
        ":/res/drawable/img_toast_warning_red.png", ":/res/drawable/img_toast_warning_yellow.png",
    };
    if (icon < 0 || icon >= static_cast<int>(std::size(kPictures)))
        return QString();
    return QString::fromLatin1(kPictures[icon]);
}

// A picture scaled to side x side pixels (aspect ignored, smooth); empty when the path names none.
inline QPixmap msgPicture(const QString& path, int side)
{
    QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    return picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

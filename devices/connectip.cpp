// The IP page of the connect dialog.
#include "connectip.h"

#include <QCoreApplication>
#include <QLabel>

#include "connectipprivate.h"
#include "flulineedit.h"
#include "fluscale.h"
#include "fluvboxlayout.h"

// Lays out a caption above one address field, then sets the text and style, which need both
// widgets to exist; the page's constructor runs it once.
void ConnectIPPrivate::setupUi()
{
    auto* column = new FluVBoxLayout(q_ptr);
    column->setSpacing(16);
    column->setContentsMargins(0, 0, 0, 0);
    caption = new QLabel(q_ptr);
    addressEdit = new FluLineEdit(q_ptr);
    FluScale::setFixedHeight(addressEdit, 32);
    column->addWidget(caption);
    column->addWidget(addressEdit);
    column->addStretch();
    retranslateUi();
    applyStyleSheet();
}

void ConnectIPPrivate::retranslateUi()
{
    // The Chinese text is the lookup key, and Qt shows it as it is when no translation is found.
    caption->setText(QCoreApplication::translate("ConnectIPPrivate", "请输入设备IP地址"));
}

void ConnectIPPrivate::applyStyleSheet() { addressEdit->applyStyleSheet(); }

ConnectIP::ConnectIP(QWidget* parent) : QWidget(parent), d(std::make_unique<ConnectIPPrivate>(this)) { d->setupUi(); }

ConnectIP::~ConnectIP() = default;

// An empty or blank field gives an empty string.
QString ConnectIP::getAddress() const { return d->addressEdit->text().trimmed(); }

/*
 * Builds the start-up splash: a frameless window that stays on top, holding one bordered frame
 * with the program's icon, title and version. It closes itself on any key press or mouse press.
 */
#include "SplashWindow.h"

#include "AppIcons.h"
#include "app/AppVersion.h"
#include "app/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Closing it, by key, by click or from elsewhere, also deletes it, so no owner has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    auto* icon = new QLabel(frame);
    icon->setPixmap(SplashIcon().pixmap(64, 64));
    auto* product = new QLabel(ProgramTitle(), frame);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setFont(ProportionalGothicFont(24));
    auto* version = new QLabel(QStringLiteral("Ver ") + ProgramVersion(), frame);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setFont(ProportionalGothicFont(12));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(32, 24, 32, 24);
    inner->addWidget(icon, 0, Qt::AlignHCenter);
    inner->addWidget(product, 0, Qt::AlignHCenter);
    inner->addWidget(version, 0, Qt::AlignRight);
    auto* outer = new QVBoxLayout(this);
    // With no outer margins the frame's two-pixel box is the window's own edge.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void SplashWindow::keyPressEvent(QKeyEvent*) { close(); }

void SplashWindow::mousePressEvent(QMouseEvent*) { close(); }

#pragma once
// The floors of the benchmarks: the same screen work done with plain Qt
// widgets. PlainCopy makes, for each of the program's windows, a window of
// plain Qt controls of the same kinds, places, fonts and texts (shown where
// the program's window is shown), and can replay on them what an operation
// changed on the program's controls: texts, enabled and checked states,
// visibility and button faces. The program draws its buttons as solid faces
// with raised edges; the copies' buttons are drawn so by Qt's own Windows
// style. Reading the program's controls is done outside the timed loops; the
// replay itself calls Qt only.
#include "BenchSupport.h"
#include "forms/FormWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench {

class PlainCopy {
public:
    enum class Kind { Label, Edit, Button, Check, Option, Progress, Combo, Other };

    // What a control shows, as far as the copy follows it.
    struct Look {
        QString text;
        bool enabled = true, checked = false, hidden = false;
        QRgb face = 0;
        bool operator==(const Look &) const = default;
    };

    struct Change {
        int control;
        Look before, after;
    };

    explicit PlainCopy(const std::vector<forms::FormWindow *> &windows)
    {
        for (forms::FormWindow *w : windows) {
            auto copy = std::make_unique<QMainWindow>();
            copy->setWindowTitle(w->windowTitle());
            copy->setFont(w->font());
            if (w->menuBar() && !w->menuBar()->actions().isEmpty())
                for (QAction *menu : w->menuBar()->actions()) {
                    QMenu *m = copy->menuBar()->addMenu(menu->text());
                    if (menu->menu())
                        for (QAction *a : menu->menu()->actions())
                            a->isSeparator() ? void(m->addSeparator())
                                             : void(m->addAction(a->text()));
                }
            auto *client = new QWidget;
            client->setPalette(w->client()->palette());
            client->setAutoFillBackground(w->client()->autoFillBackground());
            client->setFixedSize(w->client()->size());
            copy->setCentralWidget(client);
            copyChildren(w->client(), client);
            if (w->isVisible())
                copy->show();
            m_windows.push_back({w, std::move(copy)});
        }
    }

    // What every copied control of the program shows now.
    std::vector<Look> looks() const
    {
        std::vector<Look> all;
        all.reserve(m_controls.size());
        for (const Control &c : m_controls)
            all.push_back(lookOf(c.original, c.kind));
        return all;
    }

    // What changed between two readings of looks().
    static std::vector<Change> changes(const std::vector<Look> &before,
                                       const std::vector<Look> &after)
    {
        std::vector<Change> out;
        for (size_t i = 0; i < before.size(); ++i)
            if (!(before[i] == after[i]))
                out.push_back({int(i), before[i], after[i]});
        return out;
    }

    // The copies of the program's windows shown or hidden as they are now.
    void followWindows()
    {
        for (auto &[original, copy] : m_windows)
            if (copy->isVisible() != original->isVisible())
                copy->setVisible(original->isVisible());
    }

    // Writes the changes into the plain controls, forward or back.
    void replay(const std::vector<Change> &changes, bool forward)
    {
        for (const Change &c : changes) {
            const Control &control = m_controls[size_t(c.control)];
            const Look &from = forward ? c.before : c.after;
            const Look &to = forward ? c.after : c.before;
            QWidget *w = control.copy;
            if (from.text != to.text)
                setText(w, control.kind, to.text);
            if (from.checked != to.checked)
                if (auto *b = qobject_cast<QAbstractButton *>(w))
                    b->setChecked(to.checked);
            if (from.enabled != to.enabled)
                w->setEnabled(to.enabled);
            if (from.hidden != to.hidden)
                w->setHidden(to.hidden);
            if (from.face != to.face) {
                QPalette p = w->palette();
                p.setColor(w->backgroundRole(), QColor::fromRgba(to.face));
                w->setPalette(p);
            }
        }
    }

    size_t controlCount() const { return m_controls.size(); }

    // The changes by window and control name, for a look at what is replayed.
    void describe(const std::vector<Change> &changes) const
    {
        for (const Change &c : changes) {
            const QWidget *w = m_controls[size_t(c.control)].original;
            std::printf("  %s/%s: \"%s\" -> \"%s\"%s%s%s\n", qPrintable(w->window()->objectName()),
                        qPrintable(w->objectName()), qPrintable(c.before.text),
                        qPrintable(c.after.text),
                        c.before.enabled != c.after.enabled ? " enabled" : "",
                        c.before.hidden != c.after.hidden ? " shown" : "",
                        c.before.face != c.after.face ? " face" : "");
        }
        for (const auto &[original, copy] : m_windows)
            if (original->isVisible())
                std::printf("  shown: %s\n", qPrintable(original->objectName()));
    }

    // The kind of a control, as far as the copies tell kinds apart.
    static Kind kindOf(QWidget *w)
    {
        if (qobject_cast<QLineEdit *>(w))
            return Kind::Edit;
        if (qobject_cast<QCheckBox *>(w))
            return Kind::Check;
        if (qobject_cast<QRadioButton *>(w))
            return Kind::Option;
        if (qobject_cast<QAbstractButton *>(w))
            return Kind::Button;
        if (qobject_cast<QLabel *>(w))
            return Kind::Label;
        if (qobject_cast<QProgressBar *>(w))
            return Kind::Progress;
        if (qobject_cast<QComboBox *>(w))
            return Kind::Combo;
        return Kind::Other;
    }

    // What a control of `kind` shows as its text.
    static QString textOf(QWidget *w, Kind kind)
    {
        switch (kind) {
        case Kind::Edit:
            return static_cast<QLineEdit *>(w)->text();
        case Kind::Label:
            return static_cast<QLabel *>(w)->text();
        case Kind::Button:
        case Kind::Check:
        case Kind::Option:
            return static_cast<QAbstractButton *>(w)->text();
        case Kind::Progress:
            return QString::number(static_cast<QProgressBar *>(w)->value());
        case Kind::Combo:
            return static_cast<QComboBox *>(w)->currentText();
        case Kind::Other:
            break;
        }
        return QString();
    }

    static void setText(QWidget *w, Kind kind, const QString &text)
    {
        switch (kind) {
        case Kind::Edit:
            static_cast<QLineEdit *>(w)->setText(text);
            break;
        case Kind::Label:
            static_cast<QLabel *>(w)->setText(text);
            break;
        case Kind::Button:
        case Kind::Check:
        case Kind::Option:
            static_cast<QAbstractButton *>(w)->setText(text);
            break;
        case Kind::Progress:
            static_cast<QProgressBar *>(w)->setValue(text.toInt());
            break;
        case Kind::Combo:
            static_cast<QComboBox *>(w)->setCurrentText(text);
            break;
        case Kind::Other:
            break;
        }
    }

    // A plain Qt control of `kind`.
    static QWidget *newControl(Kind kind, QWidget *parent)
    {
        switch (kind) {
        case Kind::Edit:
            return new QLineEdit(parent);
        case Kind::Label:
            return new QLabel(parent);
        case Kind::Button: {
            auto *b = new QPushButton(parent);
            b->setStyle(classicStyle());
            return b;
        }
        case Kind::Check:
            return new QCheckBox(parent);
        case Kind::Option:
            return new QRadioButton(parent);
        case Kind::Progress: {
            auto *p = new QProgressBar(parent);
            p->setTextVisible(false);
            return p;
        }
        case Kind::Combo:
            return new QComboBox(parent);
        case Kind::Other:
            break;
        }
        return new QWidget(parent);
    }

    // Qt's Windows style: a push button as a solid face in the palette's
    // button colour with a raised edge, the same screen work as the
    // program's buttons. One for every copy, gone with the application.
    static QStyle *classicStyle()
    {
        static QPointer<QStyle> style;
        if (!style) {
            style = QStyleFactory::create(QStringLiteral("Windows"));
            style->setParent(QCoreApplication::instance());
        }
        return style;
    }

private:
    struct Control {
        QWidget *original;
        QWidget *copy;
        Kind kind;
    };

    static Look lookOf(QWidget *w, Kind kind)
    {
        Look look;
        look.text = textOf(w, kind);
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            look.checked = b->isChecked();
        look.enabled = w->isEnabled();
        look.hidden = w->isHidden();
        if (auto *b = qobject_cast<forms::CaptionButton *>(w))
            look.face = b->face().rgba();
        else
            look.face = w->palette().color(w->backgroundRole()).rgba();
        return look;
    }

    // The plain copy of `original`, with what its kind carries besides the text.
    static QWidget *plainControl(QWidget *original, Kind kind, QWidget *parent)
    {
        QWidget *copy = newControl(kind, parent);
        if (kind == Kind::Label) {
            auto *l = static_cast<QLabel *>(copy);
            const auto *o = static_cast<QLabel *>(original);
            l->setAlignment(o->alignment());
            l->setWordWrap(o->wordWrap());
            if (!o->pixmap().isNull())
                l->setPixmap(o->pixmap());
        } else if (kind == Kind::Combo) {
            auto *c = static_cast<QComboBox *>(copy);
            const auto *o = static_cast<QComboBox *>(original);
            for (int i = 0; i < o->count(); ++i)
                c->addItem(o->itemText(i));
        }
        return copy;
    }

    void copyChildren(QWidget *from, QWidget *to)
    {
        for (QObject *child : from->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow())
                continue;
            const Kind kind = kindOf(w);
            QWidget *copy = plainControl(w, kind, to);
            copy->setGeometry(w->geometry());
            copy->setFont(w->font());
            copy->setPalette(w->palette());
            copy->setAutoFillBackground(w->autoFillBackground());
            if (auto *b = qobject_cast<forms::CaptionButton *>(w)) {
                QPalette p = copy->palette();
                p.setColor(QPalette::Button, b->face());
                copy->setPalette(p);
            }
            if (auto *b = qobject_cast<QAbstractButton *>(copy))
                b->setCheckable(static_cast<QAbstractButton *>(w)->isCheckable());
            if (auto *e = qobject_cast<QLineEdit *>(copy)) {
                const auto *o = static_cast<QLineEdit *>(w);
                e->setAlignment(o->alignment());
                e->setFrame(o->hasFrame());
                e->setReadOnly(o->isReadOnly());
            }
            const Look look = lookOf(w, kind);
            setText(copy, kind, look.text);
            if (auto *b = qobject_cast<QAbstractButton *>(copy))
                b->setChecked(look.checked);
            copy->setEnabled(look.enabled);
            copy->setHidden(look.hidden);
            m_controls.push_back({w, copy, kind});
            if (kind == Kind::Other)
                copyChildren(w, copy);
        }
    }

    std::vector<Control> m_controls;
    std::vector<std::pair<forms::FormWindow *, std::unique_ptr<QMainWindow>>> m_windows;
};

} // namespace bench

/*
 * Watches the whole application's events and turns the Alt key into tab changes and key tip labels
 * on the ribbon. An Alt press alone arms m_altSolo, another key, a click or the wheel disarms it,
 * and the release toggles the labels only while it is still armed. Letters go through tabDeLetra,
 * which picks the tab, and abre, which switches to it. Qt offers a key first as ShortcutOverride
 * and then as KeyPress: both are claimed, but only the KeyPress acts, so one stroke does not count
 * twice.
 */
#include "shell/atajos_ribbon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace cardo {

namespace {

const char *const kAtajosEstilo = "QLabel { background: #fffbe6; color: #202020; border: 1px solid #6b6b6b;"
                                  " border-radius: 2px; padding: 0px 3px; font-weight: bold; }";

} // namespace

AtajosRibbon::AtajosRibbon(QTabWidget *ribbon)
    : QObject(ribbon)
    , m_ribbon(ribbon)
{
    // Key events go to the focused widget, not to the ribbon, so the filter has to sit on the
    // application; enVentana then narrows the keys to the ribbon's own window.
    qApp->installEventFilter(this);
}

AtajosRibbon::~AtajosRibbon()
{
    qApp->removeEventFilter(this);
}

std::vector<int> AtajosRibbon::tabsDeLetra(QChar letra) const
{
    std::vector<int> tabs;
    if (letra.isNull()) {
        return tabs;
    }
    for (int i = 0; i < m_ribbon->count(); ++i) {
        // Only a tip of exactly one character can match, in either case; the indexes come out in
        // tab order, which tabDeLetra relies on for its turn.
        const QString tip = m_ribbon->widget(i)->property("keyTip").toString();
        if (m_ribbon->isTabVisible(i) && m_ribbon->isTabEnabled(i) && tip.size() == 1 &&
            tip.at(0).toUpper() == letra.toUpper()) {
            tabs.push_back(i);
        }
    }
    return tabs;
}

int AtajosRibbon::tabDeLetra(QChar letra) const
{
    const std::vector<int> tabs = tabsDeLetra(letra);
    if (tabs.empty()) {
        return -1;
    }
    const int actual = m_ribbon->currentIndex();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] == actual) {
            // With tabs 1 and 4 sharing the letter, current 1 gives 4 and current 4 wraps with (1
            // + 1) % 2 = 0 to 1; from tab 2 the loop finds nothing and the first, 1, is taken.
            return tabs[(i + 1) % tabs.size()];
        }
    }
    return tabs.front();
}

bool AtajosRibbon::abre(QChar letra)
{
    const int tab = tabDeLetra(letra);
    if (tab < 0) {
        return false;
    }
    m_ribbon->setCurrentIndex(tab);
    return true;
}

void AtajosRibbon::muestra()
{
    // Old labels go first, so a repeated call, as on a resize, replaces them instead of stacking a
    // second set.
    oculta();
    QTabBar *barra = m_ribbon->tabBar();
    for (int i = 0; i < m_ribbon->count(); ++i) {
        const QString tip = m_ribbon->widget(i)->property("keyTip").toString();
        if (!m_ribbon->isTabVisible(i) || tip.isEmpty()) {
            continue;
        }
        auto *etiqueta = new QLabel(tip, m_ribbon);
        etiqueta->setObjectName(QStringLiteral("KeyTip_") + m_ribbon->widget(i)->objectName());
        etiqueta->setStyleSheet(QString::fromLatin1(kAtajosEstilo));
        etiqueta->setAlignment(Qt::AlignCenter);
        etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
        etiqueta->adjustSize();
        // Centred under the tab's caption, just over the tab's lower edge.
        const QRect rect = barra->tabRect(i);
        // tabRect is in the tab bar's coordinates, while the label is a child of the ribbon, so
        // the point must be mapped.
        const QPoint base = barra->mapTo(m_ribbon, QPoint(rect.center().x(), rect.bottom()));
        etiqueta->move(base.x() - etiqueta->width() / 2, base.y() - 3);
        etiqueta->raise();
        etiqueta->show();
        m_etiquetas.emplace_back(etiqueta);
    }
}

void AtajosRibbon::oculta()
{
    for (QPointer<QLabel> &etiqueta : m_etiquetas) {
        delete etiqueta.data();
    }
    m_etiquetas.clear();
}

QLabel *AtajosRibbon::etiqueta(const QString &tab) const
{
    for (const QPointer<QLabel> &etiqueta : m_etiquetas) {
        if (etiqueta && etiqueta->objectName() == QStringLiteral("KeyTip_") + tab) {
            return etiqueta.data();
        }
    }
    return nullptr;
}

bool AtajosRibbon::enVentana(QObject *watched) const
{
    // The application filter also sees objects that are not widgets, such as native window
    // objects; the cast gives null for them and they are rejected.
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && widget->window() == m_ribbon->window() && m_ribbon->isVisible();
}

QChar AtajosRibbon::letraDeTecla(int tecla)
{
    // Qt numbers Key_A to Key_Z in sequence, so Key_C gives 'A' + 2 = 'C'; other keys give a null
    // QChar, which matches no tab.
    return tecla >= Qt::Key_A && tecla <= Qt::Key_Z ? QChar(u'A' + (tecla - Qt::Key_A)) : QChar();
}

// A key while the tips are up: a letter of a tab opens it, Escape hides the tips, another letter
// does nothing and any other key hides the tips and goes on. True when the key was taken.
bool AtajosRibbon::teclaConTips(QEvent *event, int tecla, Qt::KeyboardModifiers modificadores)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (tecla == Qt::Key_Escape) {
        if (!override) {
            oculta();
        }
        return true;
    }
    const QChar letra = letraDeTecla(tecla);
    if (!letra.isNull() && (modificadores & ~Qt::ShiftModifier) == 0) {
        if (!override) {
            const bool compartida = tabsDeLetra(letra).size() > 1;
            if (abre(letra) && !compartida) {
                oculta();
            }
        }
        return true;
    }
    if (!override) {
        oculta();
    }
    return false;
}

bool AtajosRibbon::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        if (!enVentana(watched)) {
            break;
        }
        auto *tecla = static_cast<QKeyEvent *>(event);
        // The keypad and group switch bits are dropped because the tests below compare the
        // modifiers exactly with Alt.
        const Qt::KeyboardModifiers modificadores =
            tecla->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (tecla->key() == Qt::Key_Alt) {
            // Auto-repeat of a held Alt must not arm the flag again after another key has cleared
            // it.
            if (event->type() == QEvent::KeyPress && !tecla->isAutoRepeat()) {
                m_altSolo = (modificadores & ~Qt::AltModifier) == 0;
            }
            break;
        }
        if (event->type() == QEvent::KeyPress) {
            // With Alt+F, the F clears the flag here, so releasing Alt afterwards does not bring
            // up the labels.
            m_altSolo = false;
        }
        bool tomada = false;
        if (modificadores == Qt::AltModifier) {
            // Alt with a tab's letter, with or without the tips up.
            const QChar letra = letraDeTecla(tecla->key());
            if (tabDeLetra(letra) >= 0) {
                tomada = true;
                if (event->type() == QEvent::KeyPress) {
                    const bool compartida = tabsDeLetra(letra).size() > 1;
                    abre(letra);
                    if (!compartida) {
                        oculta();
                    }
                }
            }
        } else if (visibles() && tecla->key() != Qt::Key_Shift) {
            tomada = teclaConTips(event, tecla->key(), modificadores);
        }
        if (tomada) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Alt && !tecla->isAutoRepeat() && enVentana(watched)) {
            const bool solo = std::exchange(m_altSolo, false);
            if (solo) {
                visibles() ? oculta() : muestra();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        m_altSolo = false;
        if (visibles()) {
            oculta();
        }
        break;
    case QEvent::Resize:
        // The labels follow their tabs.
        if (watched == m_ribbon && visibles()) {
            muestra();
        }
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == m_ribbon->window() || watched == m_ribbon) {
            // With Alt+Tab the release may go to another window, so an armed flag is dropped here
            // rather than left waiting.
            m_altSolo = false;
            oculta();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace cardo

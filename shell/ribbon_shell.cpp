#include "shell/ribbon_shell.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Drop-down menus stack in columns of this many small buttons.
constexpr int kRibbonMenusPorColumna = 3;

const char *const kRibbonTabsModulos[] = {"TabEmpleado", "TabExpediente", "TabCapacitacion",
                                          "TabAsistencia", "TabNomina",    "TabIMSS"};

bool ribbonIgual(const char *a, const char *b)
{
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && qstrcmp(a, b) == 0);
}

} // namespace

RibbonShell::RibbonShell(AccionesShell &acciones, QWidget *parent) : QTabWidget(parent), m_acciones(acciones)
{
    setObjectName(QStringLiteral("DevEx_ShellRibbon"));
    setDocumentMode(true);
    setUsesScrollButtons(true);
    construye();
    setCurrentWidget(tab(QStringLiteral("TabEditar")));
}

void RibbonShell::construye()
{
    for (const RibbonTabInfo &t : ribbonTabsTabla()) {
        auto *pagina = new QWidget(this);
        pagina->setObjectName(QString::fromLatin1(t.nombre));
        pagina->setProperty("keyTip", QString(QLatin1Char(t.keyTip)));
        auto *layout = new QHBoxLayout(pagina);
        layout->setContentsMargins(4, 3, 4, 1);
        layout->setSpacing(0);
        addTab(pagina, QString::fromUtf8(t.caption));
    }
    const std::vector<RibbonItemInfo> &filas = ribbonItemsTabla();
    QHBoxLayout *botones = nullptr;
    QVBoxLayout *columna = nullptr;
    QToolButton *menuActual = nullptr;
    const RibbonItemInfo *anterior = nullptr;
    m_items.reserve(filas.size());
    for (const RibbonItemInfo &fila : filas) {
        QWidget *pagina = tab(QString::fromLatin1(fila.tab));
        const bool grupoNuevo = !anterior || !ribbonIgual(anterior->tab, fila.tab) ||
                                !ribbonIgual(anterior->barra, fila.barra);
        if (grupoNuevo) {
            auto *paginaLayout = static_cast<QHBoxLayout *>(pagina->layout());
            if (paginaLayout->count() > 0) {
                auto *linea = new QFrame(pagina);
                linea->setObjectName(QStringLiteral("RibbonSeparador"));
                linea->setFrameShape(QFrame::VLine);
                paginaLayout->insertWidget(paginaLayout->count() - 1, linea);
            }
            auto *grupo = new QFrame(pagina);
            grupo->setObjectName(QString::fromLatin1(fila.barra));
            grupo->setProperty("ribbonGrupo", true);
            auto *grupoLayout = new QVBoxLayout(grupo);
            grupoLayout->setContentsMargins(3, 1, 3, 0);
            grupoLayout->setSpacing(1);
            botones = new QHBoxLayout;
            botones->setSpacing(2);
            grupoLayout->addLayout(botones, 1);
            auto *caption = new QLabel(QString::fromUtf8(fila.grupo), grupo);
            caption->setObjectName(QStringLiteral("RibbonGrupoCaption"));
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            grupoLayout->addWidget(caption);
            if (paginaLayout->count() == 0) {
                paginaLayout->addWidget(grupo);
                paginaLayout->addStretch(1);
            } else {
                paginaLayout->insertWidget(paginaLayout->count() - 1, grupo);
            }
            columna = nullptr;
            menuActual = nullptr;
        }
        Item item;
        item.info = &fila;
        item.accion = m_acciones.accion(QString::fromLatin1(fila.accion));
        Q_ASSERT(item.accion);
        const QString caption = QString::fromUtf8(fila.caption);
        if (item.accion && caption != item.accion->text()) {
            item.caption = caption;
        }
        if (fila.hint) {
            item.hint = QString::fromUtf8(fila.hint);
        }
        QWidget *grupo = botones->parentWidget();
        const int index = int(m_items.size());
        if (fila.menu == nullptr) {
            auto *boton = new QToolButton(grupo);
            boton->setObjectName(fila.nombre ? QString::fromLatin1(fila.nombre)
                                             : QStringLiteral("btn") + QString::fromLatin1(fila.accion));
            boton->setProperty("ribbonGrande", true);
            boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            boton->setAutoRaise(true);
            boton->setMinimumHeight(56);
            botones->addWidget(boton);
            connect(boton, &QToolButton::clicked, this, [this, index] {
                emit itemUsado(index);
                if (QAction *a = m_items[std::size_t(index)].accion) {
                    a->trigger();
                }
            });
            item.boton = boton;
            columna = nullptr;
            menuActual = nullptr;
        } else {
            const QString menuNombre = QString::fromLatin1(fila.menuNombre);
            if (!menuActual || menuActual->objectName() != menuNombre) {
                if (!columna || columna->count() >= kRibbonMenusPorColumna) {
                    columna = new QVBoxLayout;
                    columna->setSpacing(1);
                    botones->addLayout(columna);
                }
                menuActual = new QToolButton(grupo);
                menuActual->setObjectName(menuNombre);
                menuActual->setText(QString::fromUtf8(fila.menu));
                menuActual->setToolButtonStyle(Qt::ToolButtonTextOnly);
                menuActual->setPopupMode(QToolButton::InstantPopup);
                menuActual->setAutoRaise(true);
                menuActual->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                auto *lista = new QMenu(menuActual);
                lista->setObjectName(menuNombre + QStringLiteral("_Lista"));
                menuActual->setMenu(lista);
                columna->addWidget(menuActual);
                m_menus.push_back(menuActual);
            }
            QMenu *lista = menuActual->menu();
            if (fila.separador) {
                lista->addSection(QString::fromUtf8(fila.separador));
            }
            QAction *entrada = lista->addAction(QString());
            entrada->setObjectName(QStringLiteral("item") + QString::fromLatin1(fila.accion));
            connect(entrada, &QAction::triggered, this, [this, index] {
                emit itemUsado(index);
                if (QAction *a = m_items[std::size_t(index)].accion) {
                    a->trigger();
                }
            });
            item.entrada = entrada;
        }
        m_items.push_back(item);
        anterior = &fila;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (QAction *a = m_items[i].accion) {
            connect(a, &QAction::changed, this, [this, i] { sincroniza(m_items[i]); });
        }
        sincroniza(m_items[i]);
    }
}

void RibbonShell::sincroniza(Item &item)
{
    if (!item.accion) {
        return;
    }
    const QString texto = item.caption.isEmpty() ? item.accion->text() : item.caption;
    const QString hint = item.hint.isEmpty() || item.accion->toolTip() == AccionesShell::kHintSinImplementar
                             ? item.accion->toolTip()
                             : item.hint;
    if (item.boton) {
        item.boton->setText(texto);
        item.boton->setToolTip(hint);
        item.boton->setEnabled(item.accion->isEnabled());
        item.boton->setVisible(item.accion->isVisible());
    } else if (item.entrada) {
        item.entrada->setText(texto);
        item.entrada->setToolTip(hint);
        item.entrada->setStatusTip(hint);
        item.entrada->setEnabled(item.accion->isEnabled());
        item.entrada->setVisible(item.accion->isVisible());
    }
}

QAction *RibbonShell::accionItem(int index) const
{
    return index >= 0 && index < numItems() ? m_items[std::size_t(index)].accion : nullptr;
}

bool RibbonShell::cuentaItem(int index) const
{
    return accionItem(index) != nullptr && m_items[std::size_t(index)].info->cuenta;
}

bool RibbonShell::itemUsable(int index) const
{
    const QAction *a = accionItem(index);
    return a && a->isEnabled() && a->isVisible();
}

QString RibbonShell::captionItem(int index) const
{
    if (index < 0 || index >= numItems()) {
        return {};
    }
    const Item &item = m_items[std::size_t(index)];
    return item.boton ? item.boton->text() : item.entrada->text();
}

int RibbonShell::itemDeAccion(const QString &accion) const
{
    for (int i = 0; i < numItems(); ++i) {
        if (QLatin1String(m_items[std::size_t(i)].info->accion) == accion) {
            return i;
        }
    }
    return -1;
}

QWidget *RibbonShell::tab(const QString &nombre) const
{
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->objectName() == nombre) {
            return widget(i);
        }
    }
    return nullptr;
}

bool RibbonShell::tabVisible(const QString &nombre) const
{
    QWidget *pagina = tab(nombre);
    return pagina && isTabVisible(indexOf(pagina));
}

void RibbonShell::setTabVisible(const QString &nombre, bool visible)
{
    if (QWidget *pagina = tab(nombre)) {
        QTabWidget::setTabVisible(indexOf(pagina), visible);
    }
}

QToolButton *RibbonShell::menu(const QString &nombre) const
{
    for (QToolButton *m : m_menus) {
        if (m->objectName() == nombre) {
            return m;
        }
    }
    return nullptr;
}

QToolButton *RibbonShell::boton(const QString &nombre) const
{
    for (const Item &item : m_items) {
        if (item.boton && item.boton->objectName() == nombre) {
            return item.boton;
        }
    }
    return nullptr;
}

void RibbonShell::prendeApagaSubitem(QToolButton *menu)
{
    if (!menu) {
        return;
    }
    bool enabled = false;
    for (const Item &item : m_items) {
        if (item.entrada && item.entrada->parent() == menu->menu() && item.accion && item.accion->isVisible() &&
            item.accion->isEnabled()) {
            enabled = true;
            break;
        }
    }
    menu->setEnabled(enabled);
}

void RibbonShell::prendeApaga(const ContextoDerechosShell &contexto, bool ocultaIMSS)
{
    auto consulta = [&contexto](int indice) { return contexto.tieneDerecho && contexto.tieneDerecho(indice, 1); };
    const bool abierta = contexto.empresaAbierta;
    const bool empleados = (consulta(28) || consulta(43)) && abierta;
    setTabVisible(QStringLiteral("TabEmpleado"), empleados);
    setTabVisible(QStringLiteral("TabExpediente"), empleados);
    setTabVisible(QStringLiteral("TabCapacitacion"), empleados);
    setTabVisible(QStringLiteral("TabAsistencia"), (consulta(58) || consulta(61)) && abierta);
    setTabVisible(QStringLiteral("TabNomina"), (consulta(79) || consulta(85)) && abierta);
    setTabVisible(QStringLiteral("TabIMSS"), (consulta(120) || consulta(123)) && abierta && !ocultaIMSS);
    setTabVisible(QStringLiteral("TabSistema"), consulta(207) || consulta(210));

    const int puesto = itemDeAccion(QStringLiteral("_Emp_Cambio_Puesto"));
    if (puesto >= 0) {
        Item &item = m_items[std::size_t(puesto)];
        item.caption = contexto.usaPlazas ? QStringLiteral("Clasificación") : QStringLiteral("P&uesto");
        item.hint = contexto.usaPlazas ? QStringLiteral("Cambiar clasificación a este empleado")
                                       : QStringLiteral("Cambiar puesto a este empleado");
        sincroniza(item);
    }
    for (const char *nombre : ribbonMenusEvaluados()) {
        prendeApagaSubitem(menu(QString::fromLatin1(nombre)));
    }
}

void RibbonShell::sinEmpresa(bool administrador)
{
    for (const char *nombre : kRibbonTabsModulos) {
        setTabVisible(QString::fromLatin1(nombre), false);
    }
    setTabVisible(QStringLiteral("TabSistema"), administrador);
}

} // namespace cardo

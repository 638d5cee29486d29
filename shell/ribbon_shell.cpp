#include "shell/ribbon_shell.h"

#include "session/derechos_acceso.h"
#include "shell/atajos_ribbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace cardo {

namespace {

// Drop-down menus stack in columns of this many small buttons.
constexpr int kRibbonMenusPorColumna = 3;
// A group with more buttons than this shows the ones after the first three as small buttons.
constexpr int kRibbonGrandesPorGrupo = 5;
constexpr int kRibbonGrandesSiempre = 3;

const char *const kRibbonTabsModulos[] = {"TabEmpleado",   "TabExpediente", "TabCapacitacion",
                                          "TabAsistencia", "TabNomina",     "TabIMSS"};

bool ribbonIgual(const char *a, const char *b)
{
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && qstrcmp(a, b) == 0);
}

// A large button shows a long caption on two lines, split at the space nearest its middle.
QString ribbonDosLineas(const QString &caption)
{
    QString limpio = caption;
    limpio.remove(u'&');
    if (limpio.trimmed().size() <= 12) {
        return caption;
    }
    const QString texto = caption.trimmed();
    int mejor = -1;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u' ' &&
            (mejor < 0 || qAbs(i - texto.size() / 2) < qAbs(mejor - texto.size() / 2))) {
            mejor = i;
        }
    }
    if (mejor < 0) {
        return caption;
    }
    return texto.left(mejor) + u'\n' + texto.mid(mejor + 1);
}

} // namespace

RibbonShell::RibbonShell(AccionesShell &acciones, QWidget *parent)
    : QTabWidget(parent)
    , m_acciones(acciones)
{
    setObjectName(QStringLiteral("DevEx_ShellRibbon"));
    setAttribute(Qt::WA_StyledBackground, true);
    setDocumentMode(true);
    setUsesScrollButtons(true);
    construye();
    setCurrentWidget(tab(QStringLiteral("TabEditar")));
    m_atajos = new AtajosRibbon(this);
}

void RibbonShell::construye()
{
    for (const RibbonTabInfo &t : ribbonTabsTabla()) {
        auto *pagina = new QWidget(this);
        pagina->setObjectName(QString::fromLatin1(t.nombre));
        pagina->setProperty("keyTip", QString(QLatin1Char(t.keyTip)));
        pagina->setProperty("ribbonPagina", true);
        auto *layout = new QHBoxLayout(pagina);
        layout->setContentsMargins(4, 3, 4, 1);
        layout->setSpacing(0);
        layout->addStretch(1);
        addTab(pagina, QString::fromUtf8(t.caption));
    }
    const std::vector<RibbonItemInfo> &filas = ribbonItemsTabla();
    m_items.resize(filas.size());
    std::size_t inicio = 0;
    while (inicio < filas.size()) {
        const RibbonItemInfo &primera = filas[inicio];
        std::size_t fin = inicio;
        while (fin < filas.size() && ribbonIgual(filas[fin].tab, primera.tab) &&
               ribbonIgual(filas[fin].barra, primera.barra)) {
            ++fin;
        }
        construyeGrupo(inicio, fin);
        inicio = fin;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (QAction *a = m_items[i].accion) {
            connect(a, &QAction::changed, this, [this, i] { sincroniza(m_items[i]); });
        }
        sincroniza(m_items[i]);
    }
}

void RibbonShell::construyeGrupo(std::size_t inicio, std::size_t fin)
{
    const std::vector<RibbonItemInfo> &filas = ribbonItemsTabla();
    const RibbonItemInfo &primera = filas[inicio];
    QWidget *pagina = tab(QString::fromLatin1(primera.tab));
    auto *paginaLayout = static_cast<QHBoxLayout *>(pagina->layout());
    // The group and the line after it hide together when none of its items shows.
    auto *contenedor = new QWidget(pagina);
    contenedor->setObjectName(QString::fromLatin1(primera.barra) + QStringLiteral("_Grupo"));
    auto *contenedorLayout = new QHBoxLayout(contenedor);
    contenedorLayout->setContentsMargins(0, 0, 0, 0);
    contenedorLayout->setSpacing(0);
    auto *grupo = new QFrame(contenedor);
    grupo->setObjectName(QString::fromLatin1(primera.barra));
    grupo->setProperty("ribbonGrupo", true);
    contenedorLayout->addWidget(grupo);
    auto *linea = new QFrame(contenedor);
    linea->setObjectName(QStringLiteral("RibbonSeparador"));
    linea->setFrameShape(QFrame::VLine);
    contenedorLayout->addWidget(linea);
    auto *grupoLayout = new QVBoxLayout(grupo);
    grupoLayout->setContentsMargins(2, 1, 2, 0);
    grupoLayout->setSpacing(1);
    auto *botones = new QHBoxLayout;
    botones->setSpacing(0);
    grupoLayout->addLayout(botones);
    grupoLayout->addStretch(1);
    auto *caption = new QLabel(QString::fromUtf8(primera.grupo), grupo);
    caption->setObjectName(QStringLiteral("RibbonGrupoCaption"));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grupoLayout->addWidget(caption);
    paginaLayout->insertWidget(paginaLayout->count() - 1, contenedor);

    int directos = 0;
    for (std::size_t i = inicio; i < fin; ++i) {
        directos += filas[i].menu == nullptr ? 1 : 0;
    }
    // As on a toolbar: the large buttons, then the small ones, then the drop-down menus; small
    // buttons and menus stack in columns.
    QVBoxLayout *columna = nullptr;
    auto enColumna = [&columna, botones](QWidget *w) {
        if (!columna || columna->count() >= kRibbonMenusPorColumna) {
            columna = new QVBoxLayout;
            columna->setSpacing(1);
            botones->addLayout(columna);
        }
        columna->addWidget(w);
    };
    auto preparaItem = [this, &filas, grupo, contenedor](std::size_t i) -> Item & {
        Item &item = m_items[i];
        item.info = &filas[i];
        item.grupo = contenedor;
        item.accion = m_acciones.accion(QString::fromLatin1(filas[i].accion));
        Q_ASSERT(item.accion);
        const QString caption = QString::fromUtf8(filas[i].caption);
        if (item.accion && caption != item.accion->text()) {
            item.caption = caption;
        }
        if (filas[i].hint) {
            item.hint = QString::fromUtf8(filas[i].hint);
        }
        Q_UNUSED(grupo);
        return item;
    };
    for (const bool grandes : {true, false}) {
        int n = 0;
        for (std::size_t i = inicio; i < fin; ++i) {
            const RibbonItemInfo &fila = filas[i];
            if (fila.menu != nullptr) {
                continue;
            }
            const bool grande = directos <= kRibbonGrandesPorGrupo || n++ < kRibbonGrandesSiempre;
            if (grande != grandes) {
                continue;
            }
            Item &item = preparaItem(i);
            auto *boton = new QToolButton(grupo);
            boton->setObjectName(fila.nombre ? QString::fromLatin1(fila.nombre)
                                             : QStringLiteral("btn") + QString::fromLatin1(fila.accion));
            boton->setProperty("ribbonGrande", grande);
            boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            boton->setAutoRaise(true);
            if (grande) {
                boton->setMinimumHeight(58);
                boton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
                botones->addWidget(boton);
            } else {
                boton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                enColumna(boton);
            }
            const int index = int(i);
            connect(boton, &QToolButton::clicked, this, [this, index] {
                emit itemUsado(index);
                if (QAction *a = m_items[std::size_t(index)].accion) {
                    a->trigger();
                }
            });
            item.boton = boton;
        }
        columna = nullptr;
    }
    QToolButton *menuActual = nullptr;
    for (std::size_t i = inicio; i < fin; ++i) {
        const RibbonItemInfo &fila = filas[i];
        if (fila.menu == nullptr) {
            continue;
        }
        Item &item = preparaItem(i);
        const QString menuNombre = QString::fromLatin1(fila.menuNombre);
        if (!menuActual || menuActual->objectName() != menuNombre) {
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
            enColumna(menuActual);
            m_menus.push_back(menuActual);
        }
        QMenu *lista = menuActual->menu();
        if (fila.separador) {
            // A titled separator: the platform style draws a section as a bare line.
            auto *seccion = new QWidgetAction(lista);
            auto *titulo = new QLabel(QString::fromUtf8(fila.separador), lista);
            titulo->setObjectName(QStringLiteral("RibbonMenuSeccion"));
            seccion->setDefaultWidget(titulo);
            seccion->setEnabled(false);
            lista->addAction(seccion);
        }
        QAction *entrada = lista->addAction(QString());
        entrada->setObjectName(QStringLiteral("item") + QString::fromLatin1(fila.accion));
        const int index = int(i);
        connect(entrada, &QAction::triggered, this, [this, index] {
            emit itemUsado(index);
            if (QAction *a = m_items[std::size_t(index)].accion) {
                a->trigger();
            }
        });
        item.entrada = entrada;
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
        item.boton->setText(item.boton->property("ribbonGrande").toBool() ? ribbonDosLineas(texto) : texto);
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
    bool grupoVisible = false;
    for (const Item &otro : m_items) {
        if (otro.grupo == item.grupo && otro.accion && otro.accion->isVisible()) {
            grupoVisible = true;
            break;
        }
    }
    item.grupo->setVisible(grupoVisible);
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
    if (item.boton) {
        return item.caption.isEmpty() && item.accion ? item.accion->text() : item.caption;
    }
    return item.entrada->text();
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
        if (item.entrada && item.entrada->parent() == menu->menu() && item.accion &&
            item.accion->isVisible() && item.accion->isEnabled()) {
            enabled = true;
            break;
        }
    }
    menu->setEnabled(enabled);
}

void RibbonShell::prendeApaga(const ContextoDerechosShell &contexto, bool ocultaIMSS)
{
    auto consulta = [&contexto](int indice) {
        return contexto.tieneDerecho && contexto.tieneDerecho(indice, kBitConsulta);
    };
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

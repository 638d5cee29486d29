/*
 * Builds the panel of selectors for the active IMSS values and keeps both sides in step.
 * muestraActivos copies the values from the DmIMSS into the selectors; aplica reads the selectors
 * back, hands the result to setActivos and then calls refrescaIMSS. A choice in a selector or a
 * click on a year arrow leads to aplica, and a data change leads to muestraActivos. m_mostrando is
 * set while code fills the selectors, so that this filling is not taken for a choice of the user.
 */
#include "imss/widgets/base_grid_lectura_imss.h"

#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "imss/dm_imss.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/campos_lectura.h"
#include "ui/search/state_combo_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const char *const kImssPanelPatron = "Reg. Patronal:";
const char *const kImssPanelPatronHint = "Registro Patronal Activo para el IMSS";
const char *const kImssPanelAnio = "Año:";
const char *const kImssPanelAnioHint = "Año Activo Para El IMSS";
const char *const kImssPanelMes = "Mes:";
const char *const kImssPanelMesHint = "Mes Activo Para el IMSS";
const char *const kImssPanelTipo = "Tipo:";
const char *const kImssPanelTipoHint = "Tipo de Liquidación Activa para el IMSS";
const char *const kImssPanelCambiarAnio = "Cambiar año";

} // namespace

BaseGridLecturaImss::BaseGridLecturaImss(DmIMSS &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
    , m_fuente(new DataSource(this))
{
    auto *panel = new QWidget(areaCliente());
    panel->setObjectName(QStringLiteral("IMSSPanel"));
    auto *fila = new QHBoxLayout(panel);
    fila->setContentsMargins(6, 4, 6, 4);
    // Each call appends to the row, so the order of the calls is the order on screen; the year
    // arrows are added between the year and month calls for that reason.
    auto selector = [&](const char *nombre, const char *etiqueta, const char *hint, int ancho) {
        auto *cb = new StateComboBox(panel);
        cb->setObjectName(QString::fromLatin1(nombre));
        cb->setToolTip(QString::fromUtf8(hint));
        cb->setMinimumWidth(ancho);
        auto *label = new QLabel(QString::fromUtf8(etiqueta), panel);
        label->setBuddy(cb);
        fila->addWidget(label);
        fila->addWidget(cb);
        return cb;
    };
    m_patron = selector("IMSSPatronCB", kImssPanelPatron, kImssPanelPatronHint, 220);
    m_patron->llaveNumerica = false;
    m_patron->setMaxVisibleItems(12);
    m_anio = selector("IMSSAnioCB", kImssPanelAnio, kImssPanelAnioHint, 70);
    // The year can be typed, which is why cambiaAnio and aplica read the text and not the index.
    m_anio->setEditable(true);
    m_anio->offset = 1994;
    m_anio->maxItems = 10;
    m_yearUp = new QToolButton(panel);
    m_yearUp->setObjectName(QStringLiteral("IMSSYearUp"));
    m_yearUp->setArrowType(Qt::UpArrow);
    m_yearUp->setToolTip(QString::fromUtf8(kImssPanelCambiarAnio));
    m_yearDown = new QToolButton(panel);
    m_yearDown->setObjectName(QStringLiteral("IMSSYearDown"));
    m_yearDown->setArrowType(Qt::DownArrow);
    m_yearDown->setToolTip(QString::fromUtf8(kImssPanelCambiarAnio));
    fila->addWidget(m_yearUp);
    fila->addWidget(m_yearDown);
    m_mes = selector("IMSSMesCB", kImssPanelMes, kImssPanelMesHint, 110);
    m_mes->offset = 1;
    m_mes->setListaFija(ListasFijas::lfMeses);
    m_mes->setMaxVisibleItems(12);
    m_tipo = selector("IMSSTipoCB", kImssPanelTipo, kImssPanelTipoHint, 130);
    m_tipo->setListaFija(ListasFijas::lfTipoLiqIMSS);
    fila->addStretch(1);

    m_panelSuperior = new QWidget(areaCliente());
    m_panelSuperior->setObjectName(QStringLiteral("PanelSuperior"));
    // Relies on the client area having a vertical box layout; the cast is unchecked. Positions 0
    // and 1 put both panels above what the layout already holds.
    auto *layout = static_cast<QVBoxLayout *>(areaCliente()->layout());
    layout->insertWidget(0, panel);
    layout->insertWidget(1, m_panelSuperior);

    // Shared by the four selectors: a choice in any one applies all four. While the selectors are
    // being filled it returns without touching ok.
    const auto alElegir = [this](bool &ok) {
        if (m_mostrando) {
            return;
        }
        ok = true;
        aplica();
    };
    for (StateComboBox *cb : {m_patron, m_anio, m_mes, m_tipo}) {
        cb->onLookUp = alElegir;
    }
    connect(m_yearUp, &QToolButton::clicked, this, [this] { cambiaAnio(1); });
    connect(m_yearDown, &QToolButton::clicked, this, [this] { cambiaAnio(-1); });
    connect(m_fuente, &DataSource::dataChanged, this, [this] { muestraActivos(); });
}

BaseGridLecturaImss::~BaseGridLecturaImss() = default;

QWidget *BaseGridLecturaImss::creaCampos(DataSource *fuente,
                                         const std::vector<std::pair<const char *, const char *>> &campos,
                                         int columnas, QWidget *parent, const QString &titulo)
{
    const auto aLaDerecha = [](VelaDBTextBox &texto, const char *) {
        texto.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // Tests for null, not for empty: the default title gives the bare rows, while a non-null empty
    // title still gets a group box.
    if (titulo.isNull()) {
        return creaCamposLectura(fuente, campos, columnas, parent, aLaDerecha);
    }
    auto *grupo = new QGroupBox(titulo, parent);
    auto *dentro = new QVBoxLayout(grupo);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->addWidget(creaCamposLectura(fuente, campos, columnas, grupo, aLaDerecha));
    return grupo;
}

void BaseGridLecturaImss::showEvent(QShowEvent *event)
{
    // The registrations are read again at each showing; without a provider the list is empty.
    QStringList patrones = m_dm.contexto().patrones ? m_dm.contexto().patrones() : QStringList();
    m_mostrando = true;
    m_patron->setLista(patrones);
    // Shows 1 row for an empty list, 5 for five registrations and 12 for forty.
    m_patron->setMaxVisibleItems(std::clamp(int(patrones.size()), 1, 12));
    m_mostrando = false;
    // Runs after the list is filled, so that the active registration can be looked up in it.
    muestraActivos();
    BaseGridLectura::showEvent(event);
}

void BaseGridLecturaImss::muestraActivos()
{
    const ActivosIMSS a = m_dm.activos();
    // The flag is a plain switch, not a counter: this method ends by clearing it, so it must not
    // be called from inside another guarded stretch.
    m_mostrando = true;
    m_patron->setLlave(a.patron);
    m_anio->setValorEntero(a.year);
    m_mes->setIndice(a.mes);
    m_tipo->setIndice(int(a.tipo));
    m_mostrando = false;
}

void BaseGridLecturaImss::cambiaAnio(int delta)
{
    bool ok = false;
    // With "2021" in the box, a delta of 1 gives 2022; when the text is no number the count starts
    // from the active year.
    const int actual = m_anio->currentText().trimmed().toInt(&ok);
    m_mostrando = true;
    m_anio->setEditText(QString::number((ok ? actual : m_dm.activos().year) + delta));
    m_mostrando = false;
    aplica();
}

void BaseGridLecturaImss::aplica()
{
    atrapaError(windowTitle(), [this] {
        // Starts from the present values, so a selector without a usable value changes nothing: an
        // empty year text, 0 or -5 leaves a.year as it was.
        ActivosIMSS a = m_dm.activos();
        a.patron = m_patron->llave();
        bool ok = false;
        const int anio = m_anio->currentText().trimmed().toInt(&ok);
        if (ok && anio > 0) {
            a.year = anio;
        }
        if (m_mes->currentIndex() >= 0) {
            a.mes = m_mes->indice();
        }
        if (m_tipo->currentIndex() >= 0) {
            // The list index is cast to the enum, as muestraActivos casts it the other way, so
            // list and enum must keep the same order.
            a.tipo = TipoLiqIMSS(m_tipo->indice());
        }
        // The new values are set before the refresh, which would otherwise run with the old ones.
        // Either callback may be unset and is then skipped.
        if (m_dm.contexto().setActivos) {
            m_dm.contexto().setActivos(a);
        }
        if (m_dm.contexto().refrescaIMSS) {
            m_dm.contexto().refrescaIMSS();
        }
    });
}

} // namespace cardo

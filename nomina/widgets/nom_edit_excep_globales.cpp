/*
 * Builds the edit dialog for a concept applied to the whole period and keeps two radio buttons in
 * step with the text field MG_FIJO. The buttons are not data controls, so the link is made by hand
 * in both directions: muestraUsar reads the field into the buttons, and usarClick writes a click
 * back to the field. Both also decide whether the amount can be edited. muestraUsar runs after the
 * data is connected, when the data set is replaced and each time the base class enables its
 * controls.
 */
#include "nomina/widgets/nom_edit_excep_globales.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kExcepGlobalesCaption = "Excepciones Globales";
// The same right and help context appear in the NomExcepGlobales entry in the table of period
// screens; keep both places equal.
constexpr int kExcepGlobalesDerecho = 251;
constexpr int kExcepGlobalesAyuda = 30323;

} // namespace

NomEditExcepGlobales::NomEditExcepGlobales(DmNomina &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("NomEditExcepGlobales"));
    setWindowTitle(QString::fromUtf8(kExcepGlobalesCaption));
    setIndexDerechos(kExcepGlobalesDerecho);
    setContextoAyuda(this, kExcepGlobalesAyuda);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);

    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    auto *forma = new QFormLayout();
    auto *filaConcepto = new QHBoxLayout();
    m_concepto = new VelaDBNumero(area);
    m_concepto->setObjectName(QStringLiteral("CO_NUMERO"));
    m_concepto->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    m_concepto->setMaximumWidth(80);
    m_descripcion = new VelaDBTextBox(area);
    m_descripcion->setObjectName(QStringLiteral("CO_DESCRIP"));
    filaConcepto->addWidget(m_concepto);
    filaConcepto->addWidget(m_descripcion, 1);
    auto *conceptoLabel = new QLabel(QStringLiteral("&Concepto:"), area);
    conceptoLabel->setBuddy(m_concepto);
    forma->addRow(conceptoLabel, filaConcepto);
    auto *usar = new QGroupBox(area);
    usar->setObjectName(QStringLiteral("Usar"));
    auto *filaUsar = new QHBoxLayout(usar);
    m_fijo = new QRadioButton(QStringLiteral("Monto Fijo"), usar);
    m_fijo->setObjectName(QStringLiteral("MontoFijo"));
    m_formula = new QRadioButton(QStringLiteral("Fórmula"), usar);
    m_formula->setObjectName(QStringLiteral("Formula"));
    // The group is exclusive, so checking one button unchecks the other; muestraUsar relies on
    // this and sets only one of them.
    auto *grupo = new QButtonGroup(usar);
    grupo->addButton(m_fijo);
    grupo->addButton(m_formula);
    filaUsar->addWidget(m_fijo);
    filaUsar->addWidget(m_formula);
    auto *usarLabel = new QLabel(QStringLiteral("&Usar:"), area);
    usarLabel->setBuddy(m_fijo);
    forma->addRow(usarLabel, usar);
    m_monto = new VelaDBNumero(area);
    m_monto->setObjectName(QStringLiteral("MG_MONTO"));
    m_monto->setMascaraNumerica(MascaraNumerica::mnPesos);
    m_montoLabel = new QLabel(QStringLiteral("&Monto:"), area);
    m_montoLabel->setBuddy(m_monto);
    forma->addRow(m_montoLabel, m_monto);
    m_usuario = new VelaDBTextBox(area);
    m_usuario->setObjectName(QStringLiteral("US_CODIGO"));
    forma->addRow(QStringLiteral("Modificó:"), m_usuario);
    vertical->addLayout(forma);
    vertical->addStretch(1);
    setFirstControl(m_concepto);
    resize(420, 240);

    // Uses clicked rather than toggled, because setChecked in muestraUsar would emit toggled and
    // so write to the data set while a row is merely being shown.
    connect(m_fijo, &QRadioButton::clicked, this, [this] { usarClick(true); });
    connect(m_formula, &QRadioButton::clicked, this, [this] { usarClick(false); });
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] { muestraUsar(); });
}

void NomEditExcepGlobales::conectaDatos()
{
    // The concept catalogue is opened first when the context offers one; both the function and the
    // pointer it returns may be empty.
    if (VelaClientDataSet *conceptos = m_dm.contexto().dataSetCatalogos
                                           ? m_dm.contexto().dataSetCatalogos(QStringLiteral("cdsConceptos"))
                                           : nullptr) {
        conceptos->conectar();
    }
    m_dm.cdsExcepGlobales().conectar();
    dataSource()->setDataSet(&m_dm.cdsExcepGlobales());
    const auto liga = [this](auto *control, const char *campo) {
        control->setDataSource(dataSource());
        control->setDataField(QString::fromLatin1(campo));
    };
    liga(m_concepto, "CO_NUMERO");
    liga(m_descripcion, "CO_DESCRIP");
    liga(m_monto, "MG_MONTO");
    liga(m_usuario, "US_CODIGO");
    // The radio buttons have no data link of their own, so they are set by hand once the data set
    // is open.
    muestraUsar();
}

void NomEditExcepGlobales::habilitaControles()
{
    // The base call comes first so that MG_FIJO has the last word on the amount edit, whatever
    // state the base gives the controls.
    BaseEdicion::habilitaControles();
    muestraUsar();
}

void NomEditExcepGlobales::muestraUsar()
{
    ClientDataSet &ds = m_dm.cdsExcepGlobales();
    // The tests run in this order so that no field is read from a closed data set. A closed set
    // and a new row show the fixed amount without looking at MG_FIJO. Otherwise only N selects the
    // formula, so an empty value also shows as fixed.
    const bool fijo = !ds.isActive() || ds.state() == DataSetState::Insert ||
                      ds.field(QStringLiteral("MG_FIJO")).asString() != QLatin1String("N");
    (fijo ? m_fijo : m_formula)->setChecked(true);
    m_monto->setEnabled(fijo);
    m_montoLabel->setEnabled(fijo);
}

// For example, on a browsed row with S, a click on the formula button puts the row in edit state,
// writes N and disables the amount.
void NomEditExcepGlobales::usarClick(bool fijo)
{
    ClientDataSet &ds = m_dm.cdsExcepGlobales();
    if (ds.isActive()) {
        const QString valor = fijo ? QStringLiteral("S") : QStringLiteral("N");
        // A click on the option already stored changes nothing, so it does not put the row in edit
        // state or leave a change to save.
        if (ds.field(QStringLiteral("MG_FIJO")).asString() != valor) {
            // Only a browsed row has to enter edit state; a row being inserted or edited already
            // accepts the value.
            if (ds.state() == DataSetState::Browse) {
                ds.edit();
            }
            ds.field(QStringLiteral("MG_FIJO")).setAsString(valor);
        }
    }
    // Outside the test above, so the amount follows the button even when the data set is closed.
    m_monto->setEnabled(fijo);
    m_montoLabel->setEnabled(fijo);
}

bool NomEditExcepGlobales::puedeAgregar(QString &mensaje) const
{
    // The last false is the partial flag: a period posted only in part is refused too, unlike for
    // the exceptions by employee. The base check runs first, and its refusal skips this one. The
    // same holds for deleting and modifying.
    return BaseEdicion::puedeAgregar(mensaje) &&
           m_dm.validaAfectada(mensaje, true, QStringLiteral("Agregar"), false);
}

bool NomEditExcepGlobales::puedeBorrar(QString &mensaje) const
{
    return BaseEdicion::puedeBorrar(mensaje) &&
           m_dm.validaAfectada(mensaje, true, QStringLiteral("Borrar"), false);
}

bool NomEditExcepGlobales::puedeModificar(QString &mensaje) const
{
    return BaseEdicion::puedeModificar(mensaje) &&
           m_dm.validaAfectada(mensaje, true, QStringLiteral("Modificar"), false);
}

} // namespace cardo

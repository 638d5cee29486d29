/*
 * Builds the form for an employee's identity data and keeps its unbound parts in step with the
 * record. Most controls are tied to a field, but the sex combo is not: muestraSexo copies the
 * field into it and sexoCambio copies the user's choice back, with m_mostrandoSexo stopping the
 * first from triggering the second. The calculation buttons put the record in edit and leave the
 * work to the identifiers object of the data module. Before a save, antesDeGrabar can run the RFC
 * check and stop it.
 */
#include "recursos/widgets/edit_emp_identific.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/identificadores_empleado.h"
#include "recursos/validador_rfc.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/formas_empleado.h"
#include "recursos/widgets/revision_rfc.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace cardo {

namespace {

const char *const kEditEmpIdentificCaption = "Identificación del Empleado";
const char *const kEditEmpIdentificEdad = "La Edad debe ser de 15 a 100 años";
const char *const kEditEmpIdentificValidando = "Validando RFC...";
// Any text in this setting other than blanks makes the applicant number visible.
constexpr int kEditEmpIdentificGlobalSeleccion = 179;
// When on, other labels replace those of sex, RFC and social security, and the CURP row is hidden.
constexpr int kEditEmpIdentificGlobalSinMascaras = 212;

} // namespace

EditEmpIdentific::EditEmpIdentific(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, kEditEmpIdentificCaption, kDerecho, kAyuda, parent)
{
    setObjectName(QStringLiteral("EditEmpIdentific"));
    QWidget *area = areaEdicion();
    auto *vertical = new QVBoxLayout(area);
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout();
    forma->setVerticalSpacing(4);
    vertical->addLayout(forma);

    renglon(forma, "Número:", control<VelaDBTextBox>("CB_CODIGO"));
    m_apePat = control<VelaDBEdit>("CB_APE_PAT");
    renglon(forma, "Apellido &Paterno:", m_apePat);
    renglon(forma, "Apellido &Materno:", control<VelaDBEdit>("CB_APE_MAT"));
    renglon(forma, "&Nombre(s):", control<VelaDBEdit>("CB_NOMBRES"));
    // A plain combo with no link to the data set. Its rows come from lfSexoDesc while sexoCambio
    // looks the code up in lfSexo by the same index, so both lists must keep the same order, with
    // "F" at index 1 as muestraSexo assumes.
    m_sexo = new QComboBox(area);
    m_sexo->setObjectName(QStringLiteral("CB_SEXO"));
    QStringList sexos;
    llenaListaFija(ListasFijas::lfSexoDesc, sexos);
    m_sexo->addItems(sexos);
    m_sexoLbl = renglon(forma, "&Sexo:", m_sexo);
    auto *nacimiento = new QHBoxLayout();
    m_fecNac = control<VelaDBFecha>("CB_FEC_NAC");
    nacimiento->addWidget(m_fecNac);
    m_edad = new VelaTextBox(area);
    m_edad->setObjectName(QStringLiteral("ZEdad"));
    nacimiento->addWidget(m_edad, 1);
    auto *nacLbl = new QLabel(QStringLiteral("&Fecha Nacimiento:"), area);
    nacLbl->setBuddy(m_fecNac);
    forma->addRow(nacLbl, nacimiento);
    m_entNac = control<VelaDBKeyLookup>("CB_ENT_NAC");
    m_entNac->setOpcional(true);
    renglon(forma, "&Entidad Nacimiento:", m_entNac);

    // Puts an edit and its button on one row and returns both, because the row goes into the form
    // while the button is still needed for its connection. The CURP button is also kept as a
    // member, since showEvent hides it.
    const auto conBoton = [&](VelaDBEdit *edit, const char *boton, const char *nombre) {
        auto *fila = new QHBoxLayout();
        fila->addWidget(edit, 1);
        auto *b = new QPushButton(QString::fromUtf8(boton), area);
        b->setObjectName(QString::fromLatin1(nombre));
        fila->addWidget(b);
        return std::make_pair(fila, b);
    };
    m_rfc = control<VelaDBEdit>("CB_RFC");
    auto [filaRfc, calculaRfc] = conBoton(m_rfc, "Calcula R.F.C.", "bbCalculaRFC");
    m_rfcLbl = new QLabel(QStringLiteral("&R.F.C.:"), area);
    m_rfcLbl->setBuddy(m_rfc);
    forma->addRow(m_rfcLbl, filaRfc);
    m_segSoc = control<VelaDBEdit>("CB_SEGSOC");
    auto [filaSegSoc, digito] = conBoton(m_segSoc, "Calcula Dígito Verificador", "bDigitoVerificador");
    m_segSocLbl = new QLabel(QStringLiteral("# Seguro Soc&ial:"), area);
    m_segSocLbl->setBuddy(m_segSoc);
    forma->addRow(m_segSocLbl, filaSegSoc);
    m_curp = control<VelaDBEdit>("CB_CURP");
    auto [filaCurp, calculaCurp] = conBoton(m_curp, "Calcula C.U.R.P.", "bbCalculaCURP");
    m_calculaCurp = calculaCurp;
    m_curpLbl = new QLabel(QStringLiteral("&C.U.R.P.:"), area);
    m_curpLbl->setBuddy(m_curp);
    forma->addRow(m_curpLbl, filaCurp);
    m_candida = control<VelaDBNumero>("CB_CANDIDA");
    m_candidaLbl = renglon(forma, "# de Solicitante:", m_candida);
    m_validando = new QLabel(QString::fromUtf8(kEditEmpIdentificValidando), area);
    m_validando->setObjectName(QStringLiteral("lblValidandoRFC"));
    m_validando->setVisible(false);
    vertical->addWidget(m_validando);
    vertical->addStretch(1);
    setFirstControl(m_apePat);
    resize(560, 400);

    // Connected after the items were added: filling an empty combo moves its index from -1 to 0,
    // which would otherwise reach sexoCambio during construction.
    connect(m_sexo, &QComboBox::currentIndexChanged, this,
            [this](int i) { atrapaError(windowTitle(), [this, i] { sexoCambio(i); }); });
    connect(m_fecNac, &VelaDBFecha::editingFinished, this, enSlot(this, [this] { revisaEdad(); }));
    // The record goes into edit first because the calculation is there to change it. The explicit
    // this-> is required: inside the constructor, and so in these lambdas, plain dm names the
    // parameter and not the member function.
    connect(calculaRfc, &QPushButton::clicked, this, enSlot(this, [this] {
                editaRegistro();
                this->dm().identificadores().calculaRFC();
            }));
    connect(calculaCurp, &QPushButton::clicked, this, enSlot(this, [this] {
                editaRegistro();
                this->dm().identificadores().calculaCURP();
            }));
    // Works on the text in the edit, without surrounding blanks, and not on the field's value.
    connect(digito, &QPushButton::clicked, this, enSlot(this, [this] {
                editaRegistro();
                this->dm().identificadores().modificaDigitoVerificador(m_segSoc->text().trimmed());
            }));
}

// The settings are read on each show, so a changed one takes effect the next time the dialog
// appears. adjustSize() comes last because hiding or showing rows changes the height needed.
void EditEmpIdentific::showEvent(QShowEvent *event)
{
    EdicionEmpleado::showEvent(event);
    const bool solicitante = !globalTexto(kEditEmpIdentificGlobalSeleccion).trimmed().isEmpty();
    m_candida->setVisible(solicitante);
    m_candidaLbl->setVisible(solicitante);
    const bool sinMascaras = globalBooleano(kEditEmpIdentificGlobalSinMascaras);
    m_sexoLbl->setText(sinMascaras ? QString::fromUtf8("&Género:") : QStringLiteral("&Sexo:"));
    m_rfcLbl->setText(sinMascaras ? QStringLiteral("# de Ced. de Ident.:") : QStringLiteral("&R.F.C.:"));
    m_segSocLbl->setText(sinMascaras ? QStringLiteral("# de Carnet de IHSS:")
                                     : QStringLiteral("# Seguro Soc&ial:"));
    m_curp->setVisible(!sinMascaras);
    m_curpLbl->setVisible(!sinMascaras);
    m_calculaCurp->setVisible(!sinMascaras);
    adjustSize();
}

// The state table is connected and given to its lookup before the base connects the employee. The
// combo is filled last, when the employee's data set is in place, because no binding does it.
void EditEmpIdentific::conectaDatos()
{
    conectaLookup(lookupTablas("cdsEstado"));
    m_entNac->setLookupDataset(lookupTablas("cdsEstado"));
    EdicionEmpleado::conectaDatos();
    muestraSexo();
}

// Cancelling restores the record but not the unbound combo, which would go on showing the
// discarded choice.
void EditEmpIdentific::cancelarCambios()
{
    EdicionEmpleado::cancelarCambios();
    muestraSexo();
}

// Only "F" selects index 1; "M", an empty or null value and a data set that is missing or closed
// all show index 0. setCurrentIndex emits its signal at once, so the flag has to surround the
// call: moving from a man's record to a woman's would otherwise be handled as an edit by the user.
void EditEmpIdentific::muestraSexo()
{
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CB_SEXO")) : nullptr;
    m_mostrandoSexo = true;
    m_sexo->setCurrentIndex(f != nullptr && f->asString() == QStringLiteral("F") ? 1 : 0);
    m_mostrandoSexo = false;
}

void EditEmpIdentific::sexoCambio(int indice)
{
    VelaClientDataSet *ds = empleado();
    if (m_mostrandoSexo || ds == nullptr || !ds->isActive() || indice < 0) {
        return;
    }
    const QString codigo = obtieneElemento(ListasFijas::lfSexo, indice);
    Field &f = ds->field(QStringLiteral("CB_SEXO"));
    // Choosing the code already stored does nothing, so the record is not put in edit without a
    // real change. An index of -1, meaning no selection, was discarded above.
    if (f.asString() != codigo) {
        editaRegistro();
        f.setAsString(codigo);
    }
}

// Refreshes the age text on every call, but the combo only when the whole record or CB_SEXO
// changed.
void EditEmpIdentific::calculaTextos(const Field *campo)
{
    Q_UNUSED(campo);
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds->findField(QStringLiteral("CB_FEC_NAC"));
    const DateTime nacimiento = f != nullptr && !f->isNull() ? f->asDateTime() : DateTime();
    const DateTime hoy = ServiciosEmpleado::actuales().hoyServicio();
    if (nacimiento.days() > 0) {
        // Both the birth date and today are counted, and the time of day is dropped: with today at
        // 45000.6 and a birth date at 44990, trunc(10.6) + 1 gives 11 days. A null date takes the
        // other branch and shows the text for zero.
        m_edad->setValue(tiempoEnTexto(std::trunc(hoy.days() - nacimiento.days()) + 1, 1));
    } else {
        m_edad->setValue(tiempoEnTexto(0, 1));
    }
    if (campo == nullptr || campo->fieldName() == QStringLiteral("CB_SEXO")) {
        muestraSexo();
    }
}

// Runs when the user leaves the date edit and only warns: the date stays as typed and the save is
// not blocked. Ages of exactly 15 and 100 pass. The age is measured against the context's default
// date, while the text beside the edit uses the service's current day, so the two can differ. An
// empty date is not checked.
void EditEmpIdentific::revisaEdad()
{
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CB_FEC_NAC")) : nullptr;
    if (f == nullptr || f->isNull()) {
        return;
    }
    const ContextoRecursos &c = dm().contexto();
    const DateTime fechaDefault = c.fechaDefault ? c.fechaDefault() : DateTime();
    const double edad = diasAAnios(int(std::trunc(fechaDefault.days() - f->asDateTime().days())) + 1);
    if (edad < 15 || edad > 100) {
        dialogoAdvertencia(windowTitle(), QString::fromUtf8(kEditEmpIdentificEdad), 0, MsgDlgBtn::mbOK);
    }
}

bool EditEmpIdentific::antesDeGrabar()
{
    if (!globalBooleano(kGlobalValidaRfc)) {
        return true;
    }
    RfcValidator &validador = ServiciosEmpleado::actuales().validadorRfc();
    // The form is set to Browse while the check runs. Afterwards the mode is taken from the data
    // set's actual state and not from a remembered value, so it matches the record whatever
    // happened meanwhile.
    setModo(DataSetState::Browse);
    const RespuestaRfc respuesta = revisaRfc(validador, m_rfc->text(), *this, m_validando);
    VelaClientDataSet *ds = empleado();
    setModo(ds != nullptr ? ds->state() : DataSetState::Browse);
    switch (respuesta) {
    case RespuestaRfc::Continuar:
    case RespuestaRfc::Guardar:
        return true;
    case RespuestaRfc::NoSalir:
        return false;
    // The edits are undone before returning true, so the caller carries on with the record as it
    // was and not with the rejected RFC. Only NoSalir returns false and holds the save back with
    // the edits intact.
    case RespuestaRfc::Cancelar:
        cancelarCambios();
        return true;
    }
    // Each answer listed above returns on its own; this line covers a value outside them and lets
    // the save continue.
    return true;
}

void abreEditEmpIdentific(DmRecursos &dm)
{
    abreFormaEmpleado<EditEmpIdentific>(dm);
}

} // namespace cardo

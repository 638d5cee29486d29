/*
 * Edits an employee's personal data on three tabs, and keeps two things in step that the bound
 * controls cannot handle alone: the time of residence and the list of municipalities. Residence is
 * stored as one date, CB_FEC_RES, but is shown as years and months; leeResidencia turns the date
 * into the two boxes and escribeResidencia turns them back into a date. The municipality lookup is
 * filtered by the employee's state when the data are connected and after a state is chosen, and
 * desconectaDatos removes that filter.
 */
#include "recursos/widgets/edit_emp_personal.h"

#include "foundation/client_tools.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace cardo {

namespace {

const char *const kEditEmpPersonalMeses = "Meses Tiene Que Ser Menor a 12";

} // namespace

// Call it again whenever the state changes, since the filter keeps the code it was given. The
// comparison is exact, so "2" does not match "02"; callers trim the code first.
void filtraMunicipios(VelaLookupDataSet &municipios, const QString &estado)
{
    if (estado.isEmpty()) {
        municipios.events().onFilterRecord = nullptr;
        municipios.setFiltered(false);
        return;
    }
    // The code is captured by value because the filter runs long after this call has returned. If
    // the data have no TB_ENTIDAD field, no row passes.
    municipios.events().onFilterRecord = [estado](ClientDataSet &ds) {
        const Field *entidad = ds.findField(QStringLiteral("TB_ENTIDAD"));
        return entidad != nullptr && entidad->asString() == estado;
    };
    // Switching the filter off and on again makes the rows be tested afresh when the lookup was
    // already filtered for another state.
    municipios.setFiltered(false);
    municipios.setFiltered(true);
}

EditEmpPersonal::EditEmpPersonal(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, "Datos Personales", kDerecho, kAyuda, parent)
{
    setObjectName(QStringLiteral("EditEmpPersonal"));
    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(8, 8, 8, 8);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    vertical->addWidget(m_paginas);

    auto *generales = new QWidget(m_paginas);
    generales->setObjectName(QStringLiteral("Generales"));
    auto *formaG = new QFormLayout(generales);
    formaG->setVerticalSpacing(4);
    auto *lugar = control<VelaDBEdit>("CB_LUG_NAC", generales);
    renglon(formaG, "&Lugar de Nacimiento:", lugar);
    renglon(formaG, "&Nacionalidad:", control<VelaDBEdit>("CB_NACION", generales));
    renglon(formaG, "Tiene &Pasaporte:", control<CheckTabla>("CB_PASAPOR", generales));
    auto *edoCiv = control<VelaDBKeyLookup>("CB_EDO_CIV", generales);
    edoCiv->setOpcional(true);
    renglon(formaG, "&Estado Civil:", edoCiv);
    renglon(formaG, "Lugar y Año &Matrimonio:", control<VelaDBEdit>("CB_LA_MAT", generales));
    auto *viveEn = control<VelaDBKeyLookup>("CB_VIVEEN", generales);
    viveEn->setOpcional(true);
    renglon(formaG, "&Vive En:", viveEn);
    auto *viveCon = control<VelaDBKeyLookup>("CB_VIVECON", generales);
    viveCon->setOpcional(true);
    renglon(formaG, "Vive &Con:", viveCon);
    auto *transporte = control<VelaDBKeyLookup>("CB_MED_TRA", generales);
    transporte->setOpcional(true);
    renglon(formaG, "&Transporte:", transporte);
    auto *residencia = new QHBoxLayout();
    // The two residence boxes are plain line edits without a field behind them. Loading,
    // cancelling and saving their value is therefore the work of this class and not of the bound
    // controls.
    m_anios = new QLineEdit(generales);
    m_anios->setObjectName(QStringLiteral("ZYear"));
    m_anios->setValidator(new QIntValidator(0, 99, m_anios));
    m_anios->setMaximumWidth(50);
    m_meses = new QLineEdit(generales);
    m_meses->setObjectName(QStringLiteral("ZMonth"));
    // The validator lets 12 to 99 through, so that the user can leave the box and get the message
    // of mesesSalio instead of finding the keys dead.
    m_meses->setValidator(new QIntValidator(0, 99, m_meses));
    m_meses->setMaximumWidth(50);
    residencia->addWidget(m_anios);
    residencia->addWidget(new QLabel(QString::fromUtf8("Años"), generales));
    residencia->addWidget(m_meses);
    residencia->addWidget(new QLabel(QStringLiteral("Meses"), generales));
    residencia->addStretch(1);
    formaG->addRow(QStringLiteral("Residencia en la Ciudad:"), residencia);
    m_discapa = control<CheckTabla>("CB_DISCAPA", generales);
    renglon(formaG, "Sufre una &Discapacidad:", m_discapa);
    m_tdiscap = control<VelaDBKeyCombo>("CB_TDISCAP", generales);
    m_tdiscap->setListaFija(ListasFijas::lfDiscapacidadSTPS);
    // The label is kept because habilitaDiscapacidad enables and disables it together with its
    // combo.
    m_tdiscapLbl = renglon(formaG, "Tipo de Discapacidad:", m_tdiscap);
    m_indige = control<CheckTabla>("CB_INDIGE", generales);
    renglon(formaG, "Es &Indígena:", m_indige);
    m_paginas->addTab(generales, QStringLiteral("Generales"));

    auto *domicilio = new QWidget(m_paginas);
    domicilio->setObjectName(QStringLiteral("Domicilio"));
    auto *formaD = new QFormLayout(domicilio);
    formaD->setVerticalSpacing(4);
    renglon(formaD, "Ca&lle:", control<VelaDBEdit>("CB_CALLE", domicilio));
    renglon(formaD, "# E&xterior:", control<VelaDBEdit>("CB_NUM_EXT", domicilio));
    renglon(formaD, "# I&nterior:", control<VelaDBEdit>("CB_NUM_INT", domicilio));
    auto *codCol = control<VelaDBKeyLookup>("CB_COD_COL", domicilio);
    codCol->setOpcional(true);
    renglon(formaD, "C&olonia:", codCol);
    renglon(formaD, "Nombre de Colonia:", control<VelaDBEdit>("CB_COLONIA", domicilio));
    renglon(formaD, "Código &Postal:", control<VelaDBEdit>("CB_CODPOST", domicilio));
    renglon(formaD, "Clí&nica:", control<VelaDBEdit>("CB_CLINICA", domicilio));
    renglon(formaD, "&Zona Ciudad:", control<VelaDBEdit>("CB_ZONA", domicilio));
    renglon(formaD, "C&iudad:", control<VelaDBEdit>("CB_CIUDAD", domicilio));
    m_estado = control<VelaDBKeyLookup>("CB_ESTADO", domicilio);
    m_estado->setOpcional(true);
    renglon(formaD, "&Estado:", m_estado);
    m_municip = control<VelaDBKeyLookup>("CB_MUNICIP", domicilio);
    m_municip->setOpcional(true);
    renglon(formaD, "&Municipio:", m_municip);
    m_paginas->addTab(domicilio, QStringLiteral("Domicilio"));

    auto *contacto = new QWidget(m_paginas);
    contacto->setObjectName(QStringLiteral("Contacto"));
    auto *formaC = new QFormLayout(contacto);
    formaC->setVerticalSpacing(4);
    renglon(formaC, "&Teléfono:", control<VelaDBEdit>("CB_TEL", contacto));
    renglon(formaC, "Correo &electrónico:", control<VelaDBEdit>("CB_E_MAIL", contacto));
    m_paginas->addTab(contacto, QStringLiteral("Contacto"));

    setFirstControl(lugar);
    resize(540, 470);
    // Under this global setting the two rows are hidden, not removed. Their labels were not kept,
    // so the form layout is asked for them; hiding only the box would leave its caption behind.
    const bool sinMascaras = globalBooleano(kGlobalSinMascaras);
    m_discapa->setVisible(!sinMascaras);
    formaG->labelForField(m_discapa)->setVisible(!sinMascaras);
    m_indige->setVisible(!sinMascaras);
    formaG->labelForField(m_indige)->setVisible(!sinMascaras);

    // These handlers can throw, as mesesSalio does, and an exception must not travel through Qt's
    // signal delivery, so they go through enSlot. With a validator set, editingFinished comes only
    // for acceptable text, so an emptied box writes nothing.
    connect(m_anios, &QLineEdit::editingFinished, this, enSlot(this, [this] { aniosSalio(); }));
    connect(m_meses, &QLineEdit::editingFinished, this, enSlot(this, [this] { mesesSalio(); }));
    // Only a click by the user arrives here; a value that comes with the record is handled by
    // calculaTextos.
    connect(m_discapa, &QCheckBox::clicked, this, &EditEmpPersonal::habilitaDiscapacidad);
    connect(m_estado, &VelaDBKeyLookup::validKey, this, enSlot(this, [this] { estadoValido(); }));
}

void EditEmpPersonal::conectaDatos()
{
    // The controls that no other method needs are looked up by their field name, which is also
    // their object name; the state and municipality lookups are members already.
    const std::pair<VelaDBKeyLookup *, const char *> lookups[] = {
        {findChild<VelaDBKeyLookup *>(QStringLiteral("CB_EDO_CIV")), "cdsEstadoCivil"},
        {findChild<VelaDBKeyLookup *>(QStringLiteral("CB_VIVEEN")), "cdsHabitacion"},
        {findChild<VelaDBKeyLookup *>(QStringLiteral("CB_VIVECON")), "cdsViveCon"},
        {findChild<VelaDBKeyLookup *>(QStringLiteral("CB_MED_TRA")), "cdsTransporte"},
        {m_estado, "cdsEstado"},
        {findChild<VelaDBKeyLookup *>(QStringLiteral("CB_COD_COL")), "cdsColonia"},
        {m_municip, "cdsMunicipios"},
    };
    for (const auto &[control, nombre] : lookups) {
        VelaLookupDataSet *lookup = lookupTablas(nombre);
        conectaLookup(lookup);
        if (control != nullptr) {
            control->setLookupDataset(lookup);
        }
    }
    // The residence and the municipality filter read the employee's record, so they come after the
    // base has made its connection.
    EdicionEmpleado::conectaDatos();
    m_paginas->setCurrentIndex(0);
    leeResidencia();
    if (VelaLookupDataSet *municipios = lookupTablas("cdsMunicipios")) {
        const VelaClientDataSet *ds = empleado();
        const Field *f =
            ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CB_ESTADO")) : nullptr;
        // Without an active record or a CB_ESTADO field the code is empty, which leaves the list
        // of municipalities complete.
        filtraMunicipios(*municipios, f != nullptr ? f->asString().trimmed() : QString());
    }
}

// lookupTablas hands out the lookup by its name, so the data set is not owned by this dialog and
// the filter would stay on it after closing. It is cleared here before the base disconnects.
void EditEmpPersonal::desconectaDatos()
{
    if (VelaLookupDataSet *municipios = lookupTablas("cdsMunicipios")) {
        filtraMunicipios(*municipios, QString());
    }
    EdicionEmpleado::desconectaDatos();
}

void EditEmpPersonal::showEvent(QShowEvent *event)
{
    EdicionEmpleado::showEvent(event);
    m_paginas->setCurrentIndex(0);
}

// The base restores the record, but the residence boxes are not bound to it and would keep what
// the user typed, so they are read again from the restored date.
void EditEmpPersonal::cancelarCambios()
{
    EdicionEmpleado::cancelarCambios();
    leeResidencia();
    m_paginas->setCurrentIndex(0);
}

// A null field stands for a change of the whole record; only then can the check box have changed
// without a click.
void EditEmpPersonal::calculaTextos(const Field *campo)
{
    if (campo == nullptr) {
        habilitaDiscapacidad();
    }
}

// Shows the time from the stored date up to the service's current day, and 0 and 0 when there is
// no record or no date. It also remembers the numbers shown, which aniosSalio and mesesSalio
// compare with what the user leaves. Setting the texts does not emit editingFinished, so reading
// never writes back.
void EditEmpPersonal::leeResidencia()
{
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QStringLiteral("CB_FEC_RES")) : nullptr;
    int anios = 0;
    double meses = 0;
    if (f != nullptr && !f->isNull() && !f->asDateTime().isEmpty()) {
        antiguedadAniosMeses(f->asDateTime(), anios, meses, ServiciosEmpleado::actuales().hoyServicio());
    }
    m_aniosLeidos = anios;
    // Months come with a fraction and are cut, not rounded: 7.9 shows as 7, and 11.8 as 11 instead
    // of an invalid 12.
    m_mesesLeidos = int(std::trunc(meses));
    m_anios->setText(QString::number(m_aniosLeidos));
    m_meses->setText(QString::number(m_mesesLeidos));
}

// Writes only when the number really changed. Just passing through the box must not put the record
// in edit, nor replace the stored date with one computed from whole years and months, which would
// lose the days.
void EditEmpPersonal::aniosSalio()
{
    if (m_anios->text().toInt() != m_aniosLeidos) {
        escribeResidencia();
    }
}

// Values from 12 up send the focus back and throw before anything is written, so the date stays as
// it was: 11 is accepted, 12 is not.
void EditEmpPersonal::mesesSalio()
{
    const int meses = m_meses->text().toInt();
    if (meses >= 12) {
        m_meses->setFocus(Qt::OtherFocusReason);
        throw Error(QString::fromUtf8(kEditEmpPersonalMeses));
    }
    if (meses != m_mesesLeidos) {
        escribeResidencia();
    }
}

// Reads both boxes, whichever of them was left, because the date depends on the two together: 3
// years and 4 months give the date that lies that far before the service's current day.
void EditEmpPersonal::escribeResidencia()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    editaRegistro();
    // The new numbers become the remembered ones, so leaving a box again without a change does not
    // write a second time.
    m_aniosLeidos = m_anios->text().toInt();
    m_mesesLeidos = m_meses->text().toInt();
    ds->field(QStringLiteral("CB_FEC_RES"))
        .setAsDateTime(
            fechaPorAntiguedad(m_aniosLeidos, m_mesesLeidos, ServiciosEmpleado::actuales().hoyServicio()));
}

// Follows the check box and not the field, so it is right immediately after a click. The type
// keeps its value when it is disabled.
void EditEmpPersonal::habilitaDiscapacidad()
{
    const bool discapacidad = m_discapa->isChecked();
    m_tdiscap->setEnabled(discapacidad);
    m_tdiscapLbl->setEnabled(discapacidad);
}

// Runs when the state control accepts a key. The list is filtered anew from the record's field,
// and does nothing without a lookup or an active record.
void EditEmpPersonal::estadoValido()
{
    VelaLookupDataSet *municipios = lookupTablas("cdsMunicipios");
    VelaClientDataSet *ds = empleado();
    if (municipios == nullptr || ds == nullptr || !ds->isActive()) {
        return;
    }
    filtraMunicipios(*municipios, ds->field(QStringLiteral("CB_ESTADO")).asString().trimmed());
    // The old municipality may belong to another state, so it is emptied, but only while the
    // record is being edited; a key confirmed while just viewing must not alter the data.
    if (ds->isEditing()) {
        ds->field(QStringLiteral("CB_MUNICIP")).setAsString(QString());
    }
}

// No opening index is needed here, unlike the dialog with a right for each page: a single right,
// kDerecho, governs all the tabs.
void abreEditEmpPersonal(DmRecursos &dm)
{
    abreFormaEmpleado<EditEmpPersonal>(dm);
}

} // namespace cardo

/*
 * Lays out the employee's personal data once in the constructor and refills the computed boxes in
 * calculaTextos, from the employee row and the catalogs that conectaLookups opens. The termination
 * group is shown or hidden by muestraDatosBaja, which judges the context's employee data and
 * default date. The photo has a data set of its own, and every path that would load it first asks
 * whether the photo label is visible, so that visibility is the switch for the extra fetch.
 * Captions and boxes that depend on company globals are set again at each show.
 */
#include "recursos/widgets/emp_identifica.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_emp_identific.h"
#include "ui/data/vela_db_text_box.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpIdentificaCaption = "Identificación";
// These captions come in pairs: the first of each is the usual one, the second replaces it in
// etiquetasPais when the company works without masks.
const char *const kEmpIdentificaSexo = "Sexo:";
const char *const kEmpIdentificaGenero = "Género:";
const char *const kEmpIdentificaRfc = "R.F.C.:";
const char *const kEmpIdentificaCedula = "# de Ced. de Ident.:";
const char *const kEmpIdentificaSegSoc = "# Seguro Social:";
const char *const kEmpIdentificaCarnet = "# de Carnet de IHSS:";
const char *const kEmpIdentificaMostrarFoto = "Mostrar Foto";

} // namespace

// The comparisons are strict. With the option on and a termination on 10 March, an inactive
// employee shows no termination data while the default date is 10 March and shows it from 11
// March. With the option off the dates are not looked at.
bool muestraDatosBaja(const InfoEmpleado &info, DateTime fechaDefault, bool statusAlDia)
{
    if (!statusAlDia) {
        return !info.activo;
    }
    if (!info.activo) {
        return fechaDefault > info.baja;
    }
    // A default-constructed date stands for no termination. Without that test, a new hire who
    // starts after the default date would show an empty termination group.
    return info.baja != DateTime() && info.ingreso > fechaDefault;
}

EmpIdentifica::EmpIdentifica(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, kEmpIdentificaCaption, kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    QWidget *area = areaCliente();
    auto *horizontal = new QHBoxLayout(area);
    horizontal->setContentsMargins(12, 8, 12, 8);
    auto *izquierda = new QVBoxLayout();
    horizontal->addLayout(izquierda, 1);
    auto *forma = new QFormLayout();
    forma->setVerticalSpacing(4);
    izquierda->addLayout(forma);

    renglon(forma, "Apellido Paterno:", caja("CB_APE_PAT"));
    renglon(forma, "Apellido Materno:", caja("CB_APE_MAT"));
    renglon(forma, "Nombre(s):", caja("CB_NOMBRES"));
    auto *nacimiento = new QHBoxLayout();
    nacimiento->addWidget(caja("CB_FEC_NAC"));
    m_edad = cajaTexto("ZEdad");
    nacimiento->addWidget(m_edad, 1);
    auto *nacLbl = new QLabel(QStringLiteral("Fecha Nacimiento:"), area);
    forma->addRow(nacLbl, nacimiento);
    m_sexo = cajaTexto("ZSexo");
    m_sexoLbl = renglon(forma, kEmpIdentificaSexo, m_sexo);
    VelaDBTextBox *rfc = cajaMascara("CB_RFC", QStringLiteral("LLLL-999999-AAA;0"));
    m_rfcLbl = renglon(forma, kEmpIdentificaRfc, rfc);
    VelaDBTextBox *segSoc = cajaMascara("CB_SEGSOC", QStringLiteral("99-99-99-9999-9;0"));
    m_segSocLbl = renglon(forma, kEmpIdentificaSegSoc, segSoc);
    m_curp = cajaMascara("CB_CURP", QStringLiteral("LLLL-999999-L-LL-LLL-9-9;0"));
    m_curpLbl = renglon(forma, "C.U.R.P.:", m_curp);
    renglon(forma, "Clínica:", caja("CB_CLINICA"));
    // The box and its label are both kept because showEvent must hide the two together.
    m_candida = caja("CB_CANDIDA");
    m_candidaLbl = renglon(forma, "# de Solicitante:", m_candida);
    m_entidad = cajaTexto("TB_ELEMENT");
    renglon(forma, "Entidad Nacimiento:", m_entidad);

    m_gbBaja = new QGroupBox(QStringLiteral("Datos de Baja"), area);
    m_gbBaja->setObjectName(QStringLiteral("GBBaja"));
    auto *formaBaja = new QFormLayout(m_gbBaja);
    formaBaja->setVerticalSpacing(4);
    // Makes the box a child of the group, so that hiding the group in calculaTextos hides the box
    // with it.
    const auto enGrupo = [this](QWidget *w) {
        w->setParent(m_gbBaja);
        return w;
    };
    renglon(formaBaja, "Fecha Baja:", enGrupo(caja("CB_FEC_BAJ")));
    renglon(formaBaja, "Baja Ante IMSS:", enGrupo(caja("CB_FEC_BSS")));
    m_motivoBaja = cajaTexto("ZMotivoBaja");
    renglon(formaBaja, "Motivo Baja:", enGrupo(m_motivoBaja));
    m_nomina = cajaTexto("ZNomina");
    renglon(formaBaja, "Ultima Nómina:", enGrupo(m_nomina));
    izquierda->addWidget(m_gbBaja);
    izquierda->addStretch(1);

    auto *derecha = new QVBoxLayout();
    m_fotoSwitch = new QPushButton(QString::fromUtf8(kEmpIdentificaMostrarFoto), area);
    m_fotoSwitch->setObjectName(QStringLiteral("FotoSwitch"));
    m_fotoSwitch->setCheckable(true);
    derecha->addWidget(m_fotoSwitch);
    m_foto = new QLabel(area);
    m_foto->setObjectName(QStringLiteral("FOTO"));
    m_foto->setFixedSize(150, 180);
    m_foto->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed 150 by 180 area without keeping its proportions: a
    // square photo comes out narrower than it is.
    m_foto->setScaledContents(true);
    // Starts hidden to agree with the button, which starts up.
    m_foto->setVisible(false);
    derecha->addWidget(m_foto);
    derecha->addStretch(1);
    horizontal->addLayout(derecha);
    m_gbBaja->setVisible(false);

    connect(m_fotoSwitch, &QPushButton::clicked, this, enSlot(this, [this] { fotoSwitchClick(); }));
}

void EmpIdentifica::conectaLookups()
{
    conectaLookup(lookupTablas("cdsMotivoBaja"));
    conectaLookup(lookupTablas("cdsEstado"));
    // In Qt isVisible is also false while a parent is hidden, so the photo is not opened for a
    // page that is not on screen, even with the button down.
    if (m_foto->isVisible()) {
        dm().cdsIdentFoto().conectar();
    }
}

void EmpIdentifica::conectaDatos()
{
    BaseEmpleado::conectaDatos();
    if (m_foto->isVisible()) {
        cargaFoto();
    }
}

// Unlike conectaDatos, which only draws what the photo data set already holds, a refresh fetches
// the photo again before drawing it.
void EmpIdentifica::refrescaDatos()
{
    BaseEmpleado::refrescaDatos();
    if (m_foto->isVisible()) {
        refrescaFoto();
    }
}

void EmpIdentifica::modificar()
{
    abreEditEmpIdentific(dm());
}

void EmpIdentifica::showEvent(QShowEvent *event)
{
    // A setting made only of spaces counts as empty and hides the applicant number.
    const bool solicitante = !globalTexto(kGlobalEmpresaSeleccion).trimmed().isEmpty();
    m_candida->setVisible(solicitante);
    m_candidaLbl->setVisible(solicitante);
    etiquetasPais();
    BaseEmpleado::showEvent(event);
}

// The boxes stay bound to the same fields and only their captions change. The population number
// has no second caption, so its whole row is hidden instead.
void EmpIdentifica::etiquetasPais()
{
    const bool sinMascaras = globalBooleano(kGlobalSinMascaras);
    m_sexoLbl->setText(QString::fromUtf8(sinMascaras ? kEmpIdentificaGenero : kEmpIdentificaSexo));
    m_rfcLbl->setText(QString::fromUtf8(sinMascaras ? kEmpIdentificaCedula : kEmpIdentificaRfc));
    m_segSocLbl->setText(QString::fromUtf8(sinMascaras ? kEmpIdentificaCarnet : kEmpIdentificaSegSoc));
    m_curp->setVisible(!sinMascaras);
    m_curpLbl->setVisible(!sinMascaras);
}

void EmpIdentifica::calculaTextos(const Field *campo)
{
    const ContextoRecursos &c = dm().contexto();
    const DateTime hoy = ServiciosEmpleado::actuales().hoyServicio();
    m_edad->setValue(antiguedadEnTexto(fecha("CB_FEC_NAC"), hoy, 1));
    // Only the code F picks element 1. Any other value, an empty one included, picks element 0.
    m_sexo->setValue(
        obtieneElemento(ListasFijas::lfSexoDesc, texto("CB_SEXO") == QStringLiteral("F") ? 1 : 0));
    m_entidad->setValue(descripcion(lookupTablas("cdsEstado"), "CB_ENT_NAC"));
    // Either callback of the context may be unset. Default values then stand in, so the page can
    // be filled without a session behind it.
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    const DateTime fechaDefault = c.fechaDefault ? c.fechaDefault() : DateTime();
    const bool baja = muestraDatosBaja(info, fechaDefault, globalBooleano(kGlobalStatusAlDia));
    m_gbBaja->setVisible(baja);
    // The reason and payroll are worked out only while the group shows. Hidden, they may still
    // hold a previous employee's text, which is replaced before the group is seen again.
    if (baja) {
        m_motivoBaja->setValue(descripcion(lookupTablas("cdsMotivoBaja"), "CB_MOT_BAJ"));
        // Without a settlement payroll there is no payroll to name.
        const int year = entero("CB_NOMYEAR");
        m_nomina->setValue(year > 0 ? nombrePeriodo(year, entero("CB_NOMTIPO"), entero("CB_NOMNUME"))
                                    : QString());
    }
    // A null field means the recalculation is not about one field's change, so the photo is drawn
    // again too. A change in a single field leaves it alone.
    if (campo == nullptr && m_foto->isVisible()) {
        cargaFoto();
    }
}

void EmpIdentifica::fotoSwitchClick()
{
    m_foto->setVisible(m_fotoSwitch->isChecked());
    if (m_foto->isVisible()) {
        // The photo is not followed while the button is up and the employee may have changed
        // since, so each press down fetches it anew.
        refrescaFoto();
    }
}

void EmpIdentifica::refrescaFoto()
{
    dm().cdsIdentFoto().refrescar();
    cargaFoto();
}

// A closed or empty data set, a missing or null field and bytes that give no image all end in an
// empty pixmap. Setting it clears the label, so one employee's photo does not stay up for the
// next.
void EmpIdentifica::cargaFoto()
{
    VelaClientDataSet &ds = dm().cdsIdentFoto();
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QStringLiteral("FOTOGRAFIA")) : nullptr;
    const QImage imagen = f != nullptr && !f->isNull() ? cargaFotoDeCampo(f->asBytes()) : QImage();
    m_foto->setPixmap(imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen));
}

} // namespace cardo

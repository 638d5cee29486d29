/*
 * Collects the data of a new employee in a wizard of pages, moved through by the list at the left,
 * by Page Up and Page Down or by Tab. The form is kept between hires: the constructor builds the
 * pages once, showEvent resets what no field holds, and conectaDatos binds the new row. Field
 * changes reach calculaTextos, which refreshes derived texts and marks the duplicate check as due.
 * That check runs on leaving the first page, and antesDeGrabar repeats the blocking validations
 * and passes the data without a field to the module's state before accept sends the row.
 */
#include "recursos/widgets/emp_alta.h"

#include "foundation/client_tools.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/text_utils.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/identificadores_empleado.h"
#include "recursos/kardex.h"
#include "recursos/plan_vacaciones.h"
#include "recursos/plazas.h"
#include "recursos/servicios_recursos.h"
#include "recursos/validador_rfc.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/campos_adicionales_empleado.h"
#include "recursos/widgets/controles_edicion.h"
#include "recursos/widgets/edit_emp_adicionales.h"
#include "recursos/widgets/edit_emp_personal.h"
#include "recursos/widgets/formas_empleado.h"
#include "recursos/widgets/revision_rfc.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace cardo {

namespace {

const char *const kAltaCaption = "Alta de Empleado";
const char *const kAltaTabuladorSinClasifi =
    "Para Definir Salario X Tabulador, se debe Asignar la Clasificación\r\nRevise sus Datos de Contratación";
const char *const kAltaSalarioNegativoSalida = "Salario no puede ser menor que cero";
const char *const kAltaSalarioNegativo = "Salario NO Puede Ser Menor Que Cero";
const char *const kAltaNumeroCero = "Número del Empleado No Puede Ser Cero";
const char *const kAltaNivel0Vacio = "Nivel de Confidencialidad no Puede Quedar Vacio";
const char *const kAltaInfonavitFechas =
    "Se indicó una fecha de otorgamiento mayor al inicio del descuento\r\n¿Seguro de grabar? ";
const char *const kAltaEdad = "La Edad debe ser de 15 a 100 años";
const char *const kAltaMeses = "Meses Tiene Que Ser Menor a 12";
// The rights of the biometric identifier and of the automatic number.
constexpr int kAltaDerechoBiometrico = 770;
// Bits tested with tieneDerecho: this one within kAltaDerechoBiometrico, the next within the
// form's own right. The bits for kAltaDerechoCuentas are in the table of account rows in the
// constructor.
constexpr int kAltaBitBiometrico = 2048;
constexpr int kAltaBitNumero = 8;
constexpr int kAltaDerechoCuentas = 688;
// The property that marks the zero-width panel closing each page.
const char *const kAltaFinPagina = "finPagina";
// Property set on the three name edits, by which eventFilter tells them from the page-closing
// panels.
const char *const kAltaNombre = "altaNombre";

// The lookups of the form: the field, the module that owns the data set (t tables, c catalogs)
// and the data set's name.
struct AltaLookup
{
    const char *campo;
    char modulo;
    const char *nombre;
};
// The field names must match the controls' names, as conectaDatos searches by them. A data set may
// serve two fields: birthplace and address both read cdsEstado.
const AltaLookup kAltaLookups[] = {
    {"CB_ENT_NAC", 't', "cdsEstado"},     {"CB_EDO_CIV", 't', "cdsEstadoCivil"},
    {"CB_MED_TRA", 't', "cdsTransporte"}, {"CB_COD_COL", 't', "cdsColonia"},
    {"CB_ESTADO", 't', "cdsEstado"},      {"CB_MUNICIP", 't', "cdsMunicipios"},
    {"CB_VIVECON", 't', "cdsViveCon"},    {"CB_VIVEEN", 't', "cdsHabitacion"},
    {"CB_ESTUDIO", 't', "cdsEstudios"},   {"CB_CONTRAT", 'c', "cdsContratos"},
    {"CB_PUESTO", 'c', "cdsPuestos"},     {"CB_CLASIFI", 'c', "cdsClasifi"},
    {"CB_TURNO", 'c', "cdsTurnos"},       {"CB_PATRON", 'c', "cdsRPatron"},
    {"CB_TABLASS", 'c', "cdsSSocial"},    {"CB_BANCO", 't', "cdsBancos"},
    {"CB_NIVEL0", 't', "cdsNivel0"},      {"CB_NIVEL1", 't', "cdsNivel1"},
    {"CB_NIVEL2", 't', "cdsNivel2"},      {"CB_NIVEL3", 't', "cdsNivel3"},
    {"CB_NIVEL4", 't', "cdsNivel4"},      {"CB_NIVEL5", 't', "cdsNivel5"},
    {"CB_NIVEL6", 't', "cdsNivel6"},      {"CB_NIVEL7", 't', "cdsNivel7"},
    {"CB_NIVEL8", 't', "cdsNivel8"},      {"CB_NIVEL9", 't', "cdsNivel9"},
};
// The key lookups that accept active entries only.
const char *const kAltaSoloActivos[] = {"CB_CONTRAT", "CB_PUESTO", "CB_PLAZA",  "CB_CLASIFI", "CB_TURNO",
                                        "CB_PATRON",  "CB_NIVEL1", "CB_NIVEL2", "CB_NIVEL3",  "CB_NIVEL4",
                                        "CB_NIVEL5",  "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8",  "CB_NIVEL9",
                                        "CB_TABLASS", "CB_BANCO"};

// A change of any of these makes the duplicate check due again.
const char *const kAltaCamposIdentidad[] = {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES",
                                            "CB_FEC_NAC", "CB_CLINICA", "CB_RFC",
                                            "CB_SEGSOC",  "CB_CURP",    "CB_SEXO"};

// The names whose edits write their field as the focus leaves them, so that the RFC and CURP
// computed from them are offered at once.
const char *const kAltaNombres[] = {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES"};
// The fields whose change computes the RFC and CURP again, and the identifiers so computed.
const char *const kAltaFuentesIdentificadores[] = {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES",
                                                   "CB_FEC_NAC", "CB_SEXO",    "CB_ENT_NAC"};
const char *const kAltaIdentificadoresCalculados[] = {"CB_RFC", "CB_CURP"};

// Keeps only the confidentiality levels of the user's list (exact codes, whatever they hold).
void altaFiltraNivel0(VelaLookupDataSet &niveles, const QString &lista)
{
    QSet<QString> codigos;
    for (const QString &c : lista.split(u',', Qt::SkipEmptyParts)) {
        QString codigo = c.trimmed();
        // The list may come quoted as for an SQL condition: 'A','B' gives the codes A and B, and
        // an unquoted A gives A as well.
        if (codigo.size() >= 2 && codigo.startsWith(u'\'') && codigo.endsWith(u'\'')) {
            codigo = codigo.mid(1, codigo.size() - 2);
        }
        codigos.insert(codigo);
    }
    // An empty list means no restriction, so a filter left by an earlier showing is removed.
    if (codigos.isEmpty()) {
        niveles.events().onFilterRecord = nullptr;
        niveles.setFiltered(false);
        return;
    }
    // The codes are captured by copy because the handler goes on being called after this function
    // has returned.
    niveles.events().onFilterRecord = [codigos](ClientDataSet &ds) {
        const Field *codigo = ds.findField(QStringLiteral("TB_CODIGO"));
        return codigo != nullptr && codigos.contains(codigo->asString().trimmed());
    };
    // Switching the filter off and on makes it apply with the new handler even if it was already
    // active.
    niveles.setFiltered(false);
    niveles.setFiltered(true);
}

} // namespace

// Builds the pages in the order that primerControl and irAPagina count on, with the additional
// fields after the fixed pages and vacations last. Permissions, and the globals read here, are
// taken once, at construction; what may change between hires is set in showEvent.
EmpAlta::EmpAlta(DmRecursos &dm, QWidget *parent)
    : EdicionEmpleado(dm, kAltaCaption, kDerecho, kAyuda, parent)
{
    setObjectName(QStringLiteral("EmpAlta"));
    // Kept between hires: closing leaves the controls as they are, the next hire's showing binds
    // them to its new row.
    setConservaControlesAlCerrar(true);
    auto *horizontal = new QHBoxLayout(areaEdicion());
    horizontal->setContentsMargins(6, 6, 6, 6);
    m_lista = new QListWidget(areaEdicion());
    m_lista->setObjectName(QStringLiteral("ListEmp"));
    m_lista->setFixedWidth(150);
    horizontal->addWidget(m_lista);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    // The tabs are hidden because m_lista does their work; its row number is the page number.
    m_paginas->tabBar()->hide();
    horizontal->addWidget(m_paginas, 1);
    const auto opcional = [](VelaDBKeyLookup *l) {
        l->setOpcional(true);
        return l;
    };

    // 0 Identificación
    QWidget *p = nuevaPagina("Identificación");
    auto *f = qobject_cast<QFormLayout *>(p->layout());
    auto *codigo = control<VelaDBNumero>("CB_CODIGO", p);
    codigo->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    renglon(f, "&Número:", codigo);
    renglon(f, "Apellido &Paterno:", control<VelaDBEdit>("CB_APE_PAT", p));
    renglon(f, "Apellido &Materno:", control<VelaDBEdit>("CB_APE_MAT", p));
    renglon(f, "&Nombre(s):", control<VelaDBEdit>("CB_NOMBRES", p));
    // An ordinary combo with no data binding: muestraSexo copies the field to it and sexoCambio
    // copies the choice back.
    m_sexo = new QComboBox(p);
    m_sexo->setObjectName(QStringLiteral("ZSexo"));
    QStringList sexos;
    llenaListaFija(ListasFijas::lfSexoDesc, sexos);
    m_sexo->addItems(sexos);
    m_sexoLbl = renglon(f, "&Sexo:", m_sexo);
    auto *nacimiento = new QHBoxLayout();
    auto *fecNac = control<VelaDBFecha>("CB_FEC_NAC", p);
    nacimiento->addWidget(fecNac);
    m_edad = new VelaTextBox(p);
    m_edad->setObjectName(QStringLiteral("ZEdad"));
    nacimiento->addWidget(m_edad, 1);
    // This row holds a layout with two widgets, so the label is made by hand and needs setBuddy
    // for its shortcut to reach the date.
    auto *nacLbl = new QLabel(QStringLiteral("&Fecha Nacimiento:"), p);
    nacLbl->setBuddy(fecNac);
    f->addRow(nacLbl, nacimiento);
    renglon(f, "&Entidad Nacimiento:", opcional(control<VelaDBKeyLookup>("CB_ENT_NAC", p)));
    auto *rfc = control<VelaDBEdit>("CB_RFC", p);
    m_rfcLbl = renglon(f, "&R.F.C.:", rfc);
    auto *filaNss = new QHBoxLayout();
    auto *segSoc = control<VelaDBEdit>("CB_SEGSOC", p);
    filaNss->addWidget(segSoc, 1);
    auto *digito = new QPushButton(QString::fromUtf8("Calcula Dígito Verificador"), p);
    digito->setObjectName(QStringLiteral("bDigitoVerificador"));
    filaNss->addWidget(digito);
    m_segSocLbl = new QLabel(QStringLiteral("# Seguro Soc&ial:"), p);
    m_segSocLbl->setBuddy(segSoc);
    f->addRow(m_segSocLbl, filaNss);
    m_curp = control<VelaDBEdit>("CB_CURP", p);
    m_curpLbl = renglon(f, "&C.U.R.P.:", m_curp);
    // Watched by eventFilter, which writes the field when the focus leaves, so that RFC and CURP
    // are recomputed without waiting for another action.
    for (const char *nombre : kAltaNombres) {
        auto *edit = findChild<VelaDBEdit *>(QString::fromLatin1(nombre));
        edit->setProperty(kAltaNombre, true);
        edit->installEventFilter(this);
    }
    for (const char *identificador : kAltaIdentificadoresCalculados) {
        auto *edit = findChild<VelaDBEdit *>(QString::fromLatin1(identificador));
        // textEdited reports what the user types, not texts set by the program, so m_propios holds
        // just the identifiers entered by hand. conservaPropios puts them back after a
        // recalculation.
        connect(edit, &QLineEdit::textEdited, this, [this, identificador](const QString &texto) {
            m_propios.insert(QString::fromLatin1(identificador), texto);
        });
    }
    m_candidato = new QPushButton(QStringLiteral("Buscar Candidato"), p);
    m_candidato->setObjectName(QStringLiteral("BtnCandidato"));
    f->addRow(QString(), m_candidato);
    terminaPagina(p);

    // 1 Personales
    p = nuevaPagina("Personales");
    f = qobject_cast<QFormLayout *>(p->layout());
    renglon(f, "&Lugar de Nacimiento:", control<VelaDBEdit>("CB_LUG_NAC", p));
    renglon(f, "&Nacionalidad:", control<VelaDBEdit>("CB_NACION", p));
    renglon(f, "Tiene Pasaporte:", control<CheckTabla>("CB_PASAPOR", p));
    renglon(f, "&Estado Civil:", opcional(control<VelaDBKeyLookup>("CB_EDO_CIV", p)));
    renglon(f, "Lugar y Año &Matrimonio:", control<VelaDBEdit>("CB_LA_MAT", p));
    // The parents' names have no field here: showEvent clears them and antesDeGrabar sends them in
    // otrosDatos.
    m_padre = new QLineEdit(p);
    m_padre->setObjectName(QStringLiteral("ZPadre"));
    m_padre->setMaxLength(30);
    f->addRow(QStringLiteral("Nombre del Padre:"), m_padre);
    m_madre = new QLineEdit(p);
    m_madre->setObjectName(QStringLiteral("ZMadre"));
    m_madre->setMaxLength(30);
    f->addRow(QStringLiteral("Nombre de la Madre:"), m_madre);
    renglon(f, "Medio de &Transporte:", opcional(control<VelaDBKeyLookup>("CB_MED_TRA", p)));
    auto *discapa = control<CheckTabla>("CB_DISCAPA", p);
    renglon(f, "Sufre una Discapacidad:", discapa);
    auto *tDiscap = control<VelaDBKeyCombo>("CB_TDISCAP", p);
    tDiscap->setListaFija(ListasFijas::lfDiscapacidadSTPS);
    renglon(f, "Tipo de Discapacidad:", tDiscap);
    renglon(f, "Es Indígena:", control<CheckTabla>("CB_INDIGE", p));
    terminaPagina(p);

    // 2 Domicilio
    p = nuevaPagina("Domicilio");
    f = qobject_cast<QFormLayout *>(p->layout());
    renglon(f, "&Calle:", control<VelaDBEdit>("CB_CALLE", p));
    renglon(f, "# E&xterior:", control<VelaDBEdit>("CB_NUM_EXT", p));
    renglon(f, "# I&nterior:", control<VelaDBEdit>("CB_NUM_INT", p));
    renglon(f, "Código de C&olonia:", opcional(control<VelaDBKeyLookup>("CB_COD_COL", p)));
    renglon(f, "C&olonia:", control<VelaDBEdit>("CB_COLONIA", p));
    renglon(f, "Código &Postal:", control<VelaDBEdit>("CB_CODPOST", p));
    auto *clinica = control<VelaDBEdit>("CB_CLINICA", p);
    clinica->setMaxLength(3);
    renglon(f, "C&línica:", clinica);
    renglon(f, "&Zona:", control<VelaDBEdit>("CB_ZONA", p));
    renglon(f, "C&iudad:", control<VelaDBEdit>("CB_CIUDAD", p));
    renglon(f, "&Estado:", opcional(control<VelaDBKeyLookup>("CB_ESTADO", p)));
    renglon(f, "&Municipio:", opcional(control<VelaDBKeyLookup>("CB_MUNICIP", p)));
    renglon(f, "&Teléfono:", control<VelaDBEdit>("CB_TEL", p));
    renglon(f, "E-&mail:", control<VelaDBEdit>("CB_E_MAIL", p));
    renglon(f, "Vive &Con:", opcional(control<VelaDBKeyLookup>("CB_VIVECON", p)));
    renglon(f, "&Vive En:", opcional(control<VelaDBKeyLookup>("CB_VIVEEN", p)));
    auto *residencia = new QHBoxLayout();
    // Years and months are a way of entering CB_FEC_RES. salidaResidencia turns them into the
    // date, and m_aniosActual and m_mesesActual remember the last pair converted.
    m_anios = new VelaNumero(p);
    m_anios->setObjectName(QStringLiteral("ZYear"));
    m_anios->setMascaraNumerica(MascaraNumerica::mnDias);
    residencia->addWidget(m_anios);
    residencia->addWidget(new QLabel(QString::fromUtf8("Años"), p));
    m_meses = new VelaNumero(p);
    m_meses->setObjectName(QStringLiteral("ZMonth"));
    m_meses->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
    residencia->addWidget(m_meses);
    residencia->addWidget(new QLabel(QStringLiteral("Meses"), p));
    f->addRow(QStringLiteral("Residencia en la Ciudad:"), residencia);
    terminaPagina(p);

    // 3 Experiencia
    p = nuevaPagina("Experiencia");
    f = qobject_cast<QFormLayout *>(p->layout());
    renglon(f, "&Grado de Estudios:", opcional(control<VelaDBKeyLookup>("CB_ESTUDIO", p)));
    renglon(f, "&Institución:", control<VelaDBEdit>("CB_ESCUELA", p));
    auto *tEscuela = control<VelaDBKeyCombo>("CB_TESCUEL", p);
    tEscuela->setListaFija(ListasFijas::lfTipoInstitucionSTPS);
    renglon(f, "Tipo de Institución:", tEscuela);
    renglon(f, "Ca&rrera:", control<VelaDBEdit>("CB_CARRERA", p));
    auto *titulo = control<VelaDBKeyCombo>("CB_TITULO", p);
    titulo->setListaFija(ListasFijas::lfTipoDocProbatorioSTPS);
    renglon(f, "Documento Probatorio:", titulo);
    renglon(f, "Año del Documento:", control<VelaDBNumero>("CB_YTITULO", p));
    auto *estHoy = control<CheckTabla>("CB_EST_HOY", p);
    renglon(f, "Estudia Actualmente:", estHoy);
    QLabel *estHorLbl = renglon(f, "Horario y Carrera:", control<VelaDBEdit>("CB_EST_HOR", p));
    auto *habla = control<CheckTabla>("CB_HABLA", p);
    renglon(f, "Habla Otro Idioma:", habla);
    QLabel *idiomaLbl = renglon(f, "Idioma(s):", control<VelaDBEdit>("CB_IDIOMA", p));
    renglon(f, "Má&quinas que Conoce:", control<VelaDBEdit>("CB_MAQUINA", p));
    renglon(f, "E&xperiencia:", control<VelaDBEdit>("CB_EXPERIE", p));
    terminaPagina(p);

    // 4 Contratación
    p = nuevaPagina("Contratación");
    f = qobject_cast<QFormLayout *>(p->layout());
    renglon(f, "Fecha de &Ingreso:", control<VelaDBFecha>("CB_FEC_ING", p));
    auto *filaAnt = new QHBoxLayout();
    auto *fecAnt = control<VelaDBFecha>("CB_FEC_ANT", p);
    filaAnt->addWidget(fecAnt);
    // Text computed by calculaTextos from CB_FEC_ANT; it stores nothing.
    m_antiguedad = new VelaTextBox(p);
    m_antiguedad->setObjectName(QStringLiteral("ZAntiguedad"));
    filaAnt->addWidget(m_antiguedad, 1);
    auto *antLbl = new QLabel(QString::fromUtf8("Fecha de &Antigüedad:"), p);
    antLbl->setBuddy(fecAnt);
    f->addRow(antLbl, filaAnt);
    renglon(f, "Inicio de Contrato:", control<VelaDBFecha>("CB_FEC_CON", p));
    renglon(f, "&Tipo de Contrato:", control<VelaDBKeyLookup>("CB_CONTRAT", p));
    renglon(f, "&Vencimiento:", control<VelaDBFecha>("CB_FEC_COV", p));
    renglon(f, "&Puesto:", control<VelaDBKeyLookup>("CB_PUESTO", p));
    auto *plaza = control<VelaDBNumero>("CB_PLAZA", p);
    plaza->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    renglon(f, "P&laza:", plaza);
    renglon(f, "&Clasificación:", control<VelaDBKeyLookup>("CB_CLASIFI", p));
    auto *filaTurno = new QHBoxLayout();
    auto *turno = control<VelaDBKeyLookup>("CB_TURNO", p);
    filaTurno->addWidget(turno, 1);
    m_calendario = new QPushButton(QStringLiteral("Mostrar Calendario del Turno"), p);
    m_calendario->setObjectName(QStringLiteral("btnCalendario"));
    filaTurno->addWidget(m_calendario);
    auto *turnoLbl = new QLabel(QStringLiteral("T&urno:"), p);
    // The label is made by hand, so it gets the field's name plus "lbl" explicitly; showEvent
    // searches labels under that pattern.
    turnoLbl->setObjectName(QStringLiteral("CB_TURNOlbl"));
    turnoLbl->setBuddy(turno);
    f->addRow(turnoLbl, filaTurno);
    renglon(f, "Registro &Patronal:", control<VelaDBKeyLookup>("CB_PATRON", p));
    auto *nomina = control<VelaDBKeyCombo>("CB_NOMINA", p);
    nomina->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    renglon(f, "Tipo de &Nómina:", nomina);
    auto *timbrado = new QGroupBox(QString::fromUtf8(" Timbrado de Nómina: "), p);
    auto *ft = new QFormLayout(timbrado);
    auto *regimen = control<VelaDBKeyCombo>("CB_REGIMEN", timbrado);
    regimen->setListaFija(ListasFijas::lfTipoRegimenesSAT);
    renglon(ft, "Régimen SAT:", regimen);
    f->addRow(timbrado);
    terminaPagina(p);

    // 5 Area
    p = nuevaPagina("Area");
    f = qobject_cast<QFormLayout *>(p->layout());
    // The texts "Nivel 1:" to "Nivel 9:" are provisional: showEvent replaces them with the
    // company's names and hides the levels not in use.
    for (int n = 1; n <= 9; ++n) {
        const QByteArray nombre = QByteArrayLiteral("CB_NIVEL") + QByteArray::number(n);
        auto *nivel = control<VelaDBKeyLookup>(nombre.constData(), p);
        renglon(f, QByteArray("Nivel " + QByteArray::number(n) + ":").constData(), nivel);
    }
    terminaPagina(p);

    // 6 Salario
    p = nuevaPagina("Salario");
    f = qobject_cast<QFormLayout *>(p->layout());
    auto *autoSal = control<CheckTabla>("CB_AUTOSAL", p);
    renglon(f, "Salario por Tabulador:", autoSal);
    auto *salario = control<VelaDBNumero>("CB_SALARIO", p);
    salario->setMascaraNumerica(MascaraNumerica::mnPesos);
    renglon(f, "Salario &Diario:", salario);
    auto *perVar = control<VelaDBNumero>("CB_PER_VAR", p);
    perVar->setMascaraNumerica(MascaraNumerica::mnPesos);
    renglon(f, "Promedio de &Variables:", perVar);
    auto *zona = control<VelaDBKeyCombo>("CB_ZONA_GE", p);
    listaZonasGeograficas(zona);
    renglon(f, "&Zona Geográfica:", zona);
    renglon(f, "Tabla de &Prestaciones:", control<VelaDBKeyLookup>("CB_TABLASS", p));
    auto *rango = control<VelaDBNumero>("CB_RANGO_S", p);
    rango->setMascaraNumerica(MascaraNumerica::mnTasa);
    QLabel *rangoLbl = renglon(f, "&Rango Salarial:", rango);
    const ContextoRecursos &contexto = dm.contexto();
    // Read once for this form. The range row is always built, so code that reads or enables
    // CB_RANGO_S finds its control even when it is hidden.
    const bool nordlake = contexto.nordlake && contexto.nordlake();
    rango->setVisible(nordlake);
    rangoLbl->setVisible(nordlake);
    terminaPagina(p);

    // 7 Percepciones
    p = nuevaPagina("Percepciones");
    f = qobject_cast<QFormLayout *>(p->layout());
    auto *listas = new QHBoxLayout();
    m_disponibles = new QListWidget(p);
    m_disponibles->setObjectName(QStringLiteral("LBDisponibles"));
    listas->addWidget(m_disponibles, 1);
    auto *botones = new QVBoxLayout();
    // The order matters: the connections below take the buttons by index, 0 to choose, 1 to
    // reject, 2 to move up and 3 to move down.
    const std::pair<const char *, const char *> botonesLista[] = {{"BtnEscoger", "Escoger Registro"},
                                                                  {"BtnRechazar", "Rechazar Registro"},
                                                                  {"BtnSubir", "Subir Registro"},
                                                                  {"BtnBajar", "Bajar Registro"}};
    for (const auto &[nombre, texto] : botonesLista) {
        auto *b = new QPushButton(QString::fromUtf8(texto), p);
        b->setObjectName(QString::fromLatin1(nombre));
        botones->addWidget(b);
        m_botonesLista.push_back(b);
    }
    botones->addStretch(1);
    listas->addLayout(botones);
    m_escogidas = new QListWidget(p);
    m_escogidas->setObjectName(QStringLiteral("LBSeleccion"));
    listas->addWidget(m_escogidas, 1);
    f->addRow(listas);
    terminaPagina(p);

    // 8 Gafete y biométrico
    p = nuevaPagina("Gafete y biométrico");
    f = qobject_cast<QFormLayout *>(p->layout());
    renglon(f, "&Letra de Gafete:", control<VelaDBEdit>("CB_CREDENC", p));
    renglon(f, "&Tarjeta de Proximidad:", control<VelaDBEdit>("CB_ID_NUM", p));
    const bool biometrico = tieneDerecho(kAltaDerechoBiometrico, kAltaBitBiometrico);
    auto *idBio = control<VelaDBTextBox>("CB_ID_BIO", p);
    QLabel *idBioLbl = renglon(f, "Identificador biométrico:", idBio);
    idBioLbl->setEnabled(biometrico);
    idBio->setEnabled(biometrico);
    auto *grupo = control<VelaDBEdit>("CB_GP_COD", p);
    renglon(f, "Grupo de terminales:", grupo)->setEnabled(biometrico);
    // The terminal group starts disabled even for a user with the right; it opens when an
    // identifier other than 0 is assigned.
    grupo->setEnabled(false);
    auto *filaBio = new QHBoxLayout();
    auto *asignar = new QPushButton(QString::fromUtf8("Asignar identificador biométrico"), p);
    asignar->setObjectName(QStringLiteral("btnAsignarBio"));
    auto *borrar = new QPushButton(QString::fromUtf8("Borrar identificador biométrico"), p);
    borrar->setObjectName(QStringLiteral("btnBorrarBio"));
    filaBio->addWidget(asignar);
    filaBio->addWidget(borrar);
    asignar->setVisible(biometrico);
    borrar->setVisible(biometrico);
    f->addRow(filaBio);
    terminaPagina(p);

    // 9 Otros
    p = nuevaPagina("Otros");
    auto *vertical = qobject_cast<QFormLayout *>(p->layout());
    m_infonavit = new QGroupBox(QStringLiteral("Infonavit"), p);
    m_infonavit->setObjectName(QStringLiteral("gbInfonavit"));
    auto *fi = new QFormLayout(m_infonavit);
    auto *infTipo = control<VelaDBKeyCombo>("CB_INFTIPO", m_infonavit);
    infTipo->setListaFija(ListasFijas::lfTipoInfonavit);
    renglon(fi, "Tipo Descuento:", infTipo);
    renglon(fi, "Inicio de Descuento:", control<VelaDBFecha>("CB_INF_INI", m_infonavit));
    renglon(fi, "Otorgamiento de Crédito:", control<VelaDBFecha>("CB_INF_ANT", m_infonavit));
    renglon(fi, "# de Crédito:", control<VelaDBEdit>("CB_INFCRED", m_infonavit));
    renglon(fi, "Valor Descuento:", control<VelaDBNumero>("CB_INFTASA", m_infonavit));
    renglon(fi, "Mantenimiento:", control<CheckTabla>("CB_INFMANT", m_infonavit));
    renglon(fi, "Disminución Tasa %:", control<CheckTabla>("CB_INFDISM", m_infonavit));
    vertical->addRow(m_infonavit);
    m_fonacot = new QGroupBox(QStringLiteral("Fonacot"), p);
    m_fonacot->setObjectName(QStringLiteral("gbFonacot"));
    auto *ff = new QFormLayout(m_fonacot);
    auto *filaFonacot = new QHBoxLayout();
    filaFonacot->addWidget(control<VelaDBEdit>("CB_FONACOT", m_fonacot), 1);
    auto *btnFonacot = new QPushButton(QStringLiteral("Verificar"), m_fonacot);
    btnFonacot->setObjectName(QStringLiteral("BtnFONACOT"));
    filaFonacot->addWidget(btnFonacot);
    ff->addRow(QStringLiteral("Número de Fonacot:"), filaFonacot);
    vertical->addRow(m_fonacot);
    m_empleo = new QGroupBox(QStringLiteral("Programa de Primer Empleo"), p);
    m_empleo->setObjectName(QStringLiteral("gbEmpleo"));
    renglon(new QFormLayout(m_empleo), "Aplica al Programa:", control<CheckTabla>("CB_EMPLEO", m_empleo));
    vertical->addRow(m_empleo);
    m_asistencia = new QGroupBox(QStringLiteral("Asistencia"), p);
    m_asistencia->setObjectName(QStringLiteral("gbAsistencia"));
    renglon(new QFormLayout(m_asistencia),
            "Checa asistencia: ", control<CheckTabla>("CB_CHECA", m_asistencia));
    vertical->addRow(m_asistencia);
    auto *cuentas = new QGroupBox(QStringLiteral("Cuentas"), p);
    auto *fc = new QFormLayout(cuentas);
    renglon(fc, "Banco:", opcional(control<VelaDBKeyLookup>("CB_BANCO", cuentas)));
    // Field, label, button name and the bit of kAltaDerechoCuentas that opens the row. Each row
    // needs its own bit, so a user may have the gasoline card and not the bank account.
    const std::tuple<const char *, const char *, const char *, int> cuentasFilas[] = {
        {"CB_BAN_ELE", "Banca Electrónica:", "BtnBAN_ELE", 64},
        {"CB_CTA_GAS", "Tarjeta Gasolina:", "btnVerTarjetaGasolina", 256},
        {"CB_CTA_VAL", "Tarjeta Despensa:", "btnVerTarjetaDesp", 512},
    };
    for (const auto &[nombre, etiqueta, boton, bit] : cuentasFilas) {
        auto *fila = new QHBoxLayout();
        auto *edit = control<VelaDBEdit>(nombre, cuentas);
        fila->addWidget(edit, 1);
        auto *b = new QPushButton(QStringLiteral("Verificar"), cuentas);
        b->setObjectName(QString::fromLatin1(boton));
        fila->addWidget(b);
        auto *l = new QLabel(QString::fromUtf8(etiqueta), cuentas);
        fc->addRow(l, fila);
        const bool puede = tieneDerecho(kAltaDerechoCuentas, bit);
        // The edit, its button and its label follow the right together, so no active label or
        // button stays beside a closed field.
        for (QWidget *w :
             {static_cast<QWidget *>(edit), static_cast<QWidget *>(b), static_cast<QWidget *>(l)}) {
            w->setEnabled(puede);
        }
        const QString campoCuenta = QString::fromLatin1(nombre);
        // The slot uses this->dm() because the constructor's own parameter dm hides the method and
        // is not captured. The field name travels as a copy, as the loop's variables are gone by
        // the time of the click.
        connect(b, &QPushButton::clicked, this, enSlot(this, [this, edit, campoCuenta] {
                    this->dm().identificadores().validaBancaElectronica(windowTitle(), edit->text().trimmed(),
                                                                        campoCuenta);
                }));
    }
    vertical->addRow(cuentas);
    auto *confidencial = new QGroupBox(QStringLiteral("Confidencialidad"), p);
    auto *fconf = new QFormLayout(confidencial);
    auto *neto = control<VelaDBNumero>("CB_NETO", confidencial);
    QLabel *netoLbl = renglon(fconf, "Neto (Piramidación):", neto);
    const bool verNeto = PlanVacaciones::puedeVerNeto(dm);
    neto->setVisible(verNeto);
    netoLbl->setVisible(verNeto);
    auto *nivel0 = opcional(control<VelaDBKeyLookup>("CB_NIVEL0", confidencial));
    m_nivel0 = nivel0;
    m_nivel0Lbl = renglon(fconf, "Confidencialidad:", nivel0);
    vertical->addRow(confidencial);
    auto *medicos = new QGroupBox(QString::fromUtf8("Datos Médicos"), p);
    auto *fm = new QFormLayout(medicos);
    auto *sangre = control<VelaDBKeyCombo>("CB_TSANGRE", medicos);
    // The keys are the texts themselves, such as "AB -", and not numbers.
    sangre->setLlaveNumerica(false);
    sangre->setItems({QStringLiteral("O +"), QStringLiteral("O -"), QStringLiteral("A +"),
                      QStringLiteral("A -"), QStringLiteral("B +"), QStringLiteral("B -"),
                      QStringLiteral("AB +"), QStringLiteral("AB -")});
    renglon(fm, "Tipo de Sangre:", sangre);
    renglon(fm, "Alérgico / Padecimiento:", control<VelaDBEdit>("CB_ALERGIA", medicos));
    vertical->addRow(medicos);
    terminaPagina(p);

    // 10.. the company's additional fields, then Vacaciones last; the builder lays the rows out by
    // the width the pages will have.
    m_paginas->resize(680, 480);
    construyeAdicionalesEmpleado(*this, *dataSource(), *m_paginas, false);
    // The pages the builder added have no closing panel yet. Without it, Tab on their last control
    // would not go on to the next page.
    for (int i = pOtros + 1; i < m_paginas->count(); ++i) {
        terminaPagina(m_paginas->widget(i));
    }
    // It must stay the last page: primerControl recognises it by its position, count() - 1,
    // because the number of additional pages before it varies.
    p = nuevaPagina("Vacaciones");
    f = qobject_cast<QFormLayout *>(p->layout());
    m_vacaciones = new QGroupBox(QStringLiteral("Datos de Vacaciones"), p);
    m_vacaciones->setObjectName(QStringLiteral("gbVacaciones"));
    auto *fv = new QFormLayout(m_vacaciones);
    m_cierreVacaciones = new VelaFecha(m_vacaciones);
    m_cierreVacaciones->setObjectName(QStringLiteral("ZCierre"));
    // Shown for information; calculaTextos derives it from the seniority date.
    m_cierreVacaciones->setEnabled(false);
    fv->addRow(QStringLiteral("Fecha de Cierre:"), m_cierreVacaciones);
    for (const auto &[nombre, etiqueta] :
         {std::pair{"CB_DER_PAG", "Por Pagar:"}, std::pair{"CB_DER_GOZ", "Por Gozar:"},
          std::pair{"CB_DER_PV", "Prima Vacacional:"}}) {
        auto *n = control<VelaDBNumero>(nombre, m_vacaciones);
        n->setMascaraNumerica(MascaraNumerica::mnDiasFraccion);
        renglon(fv, etiqueta, n);
    }
    f->addRow(m_vacaciones);
    terminaPagina(p);
    // Filled when all pages exist, in their order, so that row i of the list is page i.
    for (int i = 0; i < m_paginas->count(); ++i) {
        m_lista->addItem(m_paginas->tabText(i));
    }

    // Global 212 hides the Mexican subjects and closes up what stays.
    if (globalBooleano(kGlobalSinMascaras)) {
        for (QWidget *w : {static_cast<QWidget *>(discapa), static_cast<QWidget *>(m_infonavit),
                           static_cast<QWidget *>(m_fonacot), static_cast<QWidget *>(m_empleo)}) {
            w->setVisible(false);
            // Labels are found by the control's name plus "lbl". The group boxes have none under
            // that pattern, which the test allows for.
            if (QWidget *l = findChild<QLabel *>(w->objectName() + QStringLiteral("lbl"))) {
                l->setVisible(false);
            }
        }
        if (QWidget *l = findChild<QLabel *>(QStringLiteral("CB_INDIGElbl"))) {
            l->setVisible(false);
        }
        findChild<QWidget *>(QStringLiteral("CB_INDIGE"))->setVisible(false);
    }
    for (const char *nombre : kAltaSoloActivos) {
        // CB_PLAZA is built here as a number and not as a lookup, so the search returns null for
        // it and the test passes over it.
        if (auto *l = findChild<VelaDBKeyLookup *>(QString::fromLatin1(nombre))) {
            l->setEditarSoloActivos(true);
        }
    }
    resize(860, 560);

    connect(m_lista, &QListWidget::currentRowChanged, this, [this](int fila) {
        // m_navegando is set while the code itself moves the row, so those moves do not start a
        // second navigation. A row of -1 means that the list has no current one.
        if (!m_navegando && fila >= 0) {
            atrapaError(windowTitle(), [this, fila] { irAPagina(fila); });
        }
    });
    connect(m_sexo, &QComboBox::currentIndexChanged, this,
            [this](int i) { atrapaError(windowTitle(), [this, i] { sexoCambio(i); }); });
    connect(fecNac, &VelaDBFecha::editingFinished, this, enSlot(this, [this] {
                const Field *nac = campo("CB_FEC_NAC");
                if (nac == nullptr || nac->isNull()) {
                    return;
                }
                const ContextoRecursos &c = this->dm().contexto();
                const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
                // The day of birth counts as the first day, hence the + 1. The limits themselves
                // are accepted: exactly 15 or 100 gives no warning. It is a warning only; the date
                // stays and the save does not check it.
                const double edad = diasAAnios(int(std::trunc(hoy.days() - nac->asDateTime().days())) + 1);
                if (edad < 15 || edad > 100) {
                    dialogoAdvertencia(windowTitle(), QString::fromUtf8(kAltaEdad), 0, MsgDlgBtn::mbOK);
                }
            }));
    connect(digito, &QPushButton::clicked, this, enSlot(this, [this, segSoc] {
                this->dm().identificadores().modificaDigitoVerificador(segSoc->text().trimmed());
            }));
    connect(m_candidato, &QPushButton::clicked, this, enSlot(this, [this] {
                // The search receives the names as stored in the fields, not as they may stand
                // half typed in the edits.
                VelaParams parametros;
                parametros.addString(QStringLiteral("SO_APE_PAT"), textoCampo("CB_APE_PAT"));
                parametros.addString(QStringLiteral("SO_APE_MAT"), textoCampo("CB_APE_MAT"));
                parametros.addString(QStringLiteral("SO_NOMBRES"), textoCampo("CB_NOMBRES"));
                this->dm().consultas().buscaCandidato(parametros);
                // The search may have filled the row, and the sex combo and the residence boxes
                // are not bound to it, so they are refreshed by hand.
                muestraSexo();
                const Field *res = campo("CB_FEC_RES");
                if (res != nullptr && !res->isNull()) {
                    int anios = 0;
                    double meses = 0;
                    antiguedadAniosMeses(res->asDateTime(), anios, meses,
                                         ServiciosEmpleado::actuales().hoyServicio());
                    m_anios->setValue(anios);
                    m_meses->setValue(meses);
                    // Taking the shown pair as already converted keeps salidaResidencia from
                    // rewriting the date when the user merely passes through the boxes.
                    m_aniosActual = anios;
                    m_mesesActual = meses;
                }
            }));
    connect(m_anios, &QLineEdit::editingFinished, this, enSlot(this, [this] { salidaResidencia(false); }));
    connect(m_meses, &QLineEdit::editingFinished, this, enSlot(this, [this] { salidaResidencia(true); }));
    // This answers to the user's click alone; the state for a new row is set by showEvent from
    // CB_DISCAPA.
    connect(discapa, &QCheckBox::clicked, this,
            [tDiscap, discapa] { tDiscap->setEnabled(discapa->isChecked()); });
    const auto sigue = [](CheckTabla *check, std::vector<QWidget *> controles) {
        for (QWidget *w : controles) {
            w->setEnabled(check->isChecked());
        }
    };
    // toggled also fires when the data set changes the box, so the schedule and its label follow
    // the loaded row as well as the user.
    connect(estHoy, &QCheckBox::toggled, this, [sigue, estHoy, estHorLbl, this] {
        sigue(estHoy, {estHorLbl, findChild<QWidget *>(QStringLiteral("CB_EST_HOR"))});
    });
    connect(habla, &QCheckBox::toggled, this, [sigue, habla, idiomaLbl, this] {
        sigue(habla, {idiomaLbl, findChild<QWidget *>(QStringLiteral("CB_IDIOMA"))});
    });
    connect(m_calendario, &QPushButton::clicked, this, enSlot(this, [this] {
                const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
                if (s.muestraCalendarioTurno) {
                    s.muestraCalendarioTurno(textoCampo("CB_TURNO"));
                }
            }));
    connect(findChild<VelaDBKeyLookup *>(QStringLiteral("CB_CLASIFI")), &VelaKeyLookup::salio, this,
            enSlot(this, [this] { salidaClasificacion(); }));
    connect(findChild<VelaDBKeyLookup *>(QStringLiteral("CB_CONTRAT")), &VelaKeyLookup::validLookup, this,
            [this] {
                // A chosen contract leads on to its expiry date, if that control can take the
                // focus at this moment.
                QWidget *cov = findChild<QWidget *>(QStringLiteral("CB_FEC_COV"));
                if (cov != nullptr && cov->isEnabled() && cov->isVisible()) {
                    cov->setFocus(Qt::OtherFocusReason);
                }
            });
    connect(findChild<VelaDBKeyLookup *>(QStringLiteral("CB_ESTADO")), &VelaKeyLookup::validKey, this,
            enSlot(this, [this] {
                VelaLookupDataSet *municipios = lookupTablas("cdsMunicipios");
                if (municipios != nullptr) {
                    // The municipalities offered are narrowed to the state just entered.
                    filtraMunicipios(*municipios, textoCampo("CB_ESTADO").trimmed());
                }
                if (editando()) {
                    // A municipality chosen earlier may belong to the previous state, so it is
                    // emptied. Outside an edit the row must not be touched.
                    if (Field *m = campo("CB_MUNICIP")) {
                        m->setAsString(QString());
                    }
                }
            }));
    connect(autoSal, &QCheckBox::clicked, this, enSlot(this, [this] { clicAutoSal(); }));
    connect(rango, &QLineEdit::editingFinished, this, enSlot(this, [this] { salidaRango(); }));
    // This only informs on leaving the field; the value stays and antesDeGrabar is what stops the
    // save.
    connect(salario, &QLineEdit::editingFinished, this, enSlot(this, [this] {
                const Field *s = campo("CB_SALARIO");
                if (s != nullptr && s->asFloat() < 0) {
                    dialogoError(windowTitle(), QString::fromUtf8(kAltaSalarioNegativoSalida), 0);
                }
            }));
    connect(m_botonesLista[0], &QPushButton::clicked, this,
            [this] { mueveEscogida(m_disponibles, m_escogidas); });
    connect(m_botonesLista[1], &QPushButton::clicked, this,
            [this] { mueveEscogida(m_escogidas, m_disponibles); });
    connect(m_botonesLista[2], &QPushButton::clicked, this, [this] { mueveRenglon(-1); });
    connect(m_botonesLista[3], &QPushButton::clicked, this, [this] { mueveRenglon(1); });
    connect(findChild<VelaDBEdit *>(QStringLiteral("CB_ID_NUM")), &QLineEdit::editingFinished, this,
            enSlot(this, [this] {
                Field *id = campo("CB_ID_NUM");
                if (id == nullptr) {
                    return;
                }
                QString sinCeros = id->asString().trimmed();
                // Leading zeros are dropped but one digit always stays: 000123 becomes 123 and 000
                // becomes 0.
                while (sinCeros.size() > 1 && sinCeros.startsWith(u'0')) {
                    sinCeros.remove(0, 1);
                }
                // Written only if something changed, so that passing through the field does not
                // start an edit.
                if (sinCeros != id->asString()) {
                    editaRegistro();
                    id->setAsString(sinCeros);
                }
            }));
    connect(asignar, &QPushButton::clicked, this, enSlot(this, [this, grupo] {
                SistemaRecursos *sistema = this->dm().sistema();
                if (sistema == nullptr) {
                    return;
                }
                editaRegistro();
                // The number comes from the system module; an answer of 0 leaves the terminal
                // group closed.
                campo("CB_ID_BIO")->setAsInteger(sistema->obtenMaxIdBio());
                grupo->setEnabled(campo("CB_ID_BIO")->asInteger() != 0);
            }));
    connect(borrar, &QPushButton::clicked, this, enSlot(this, [this, grupo] {
                editaRegistro();
                campo("CB_ID_BIO")->setAsInteger(0);
                // The group has no meaning without an identifier, so both are emptied together.
                campo("CB_GP_COD")->setAsString(QString());
                grupo->setEnabled(false);
            }));
    // The combo's own change is listened to, besides the field change that calculaTextos handles,
    // so the controls react as soon as a type is picked.
    connect(infTipo, &QComboBox::currentIndexChanged, this, [this] { habilitaInfonavit(); });
    connect(btnFonacot, &QPushButton::clicked, this, enSlot(this, [this] {
                this->dm().identificadores().validaBancaElectronica(
                    windowTitle(), textoCampo("CB_FONACOT").trimmed(), QStringLiteral("CB_FONACOT"));
            }));
}

// The change handlers placed on the fields capture this form, while the fields belong to the data
// set. They are taken off here so that none is left calling a destroyed object.
EmpAlta::~EmpAlta()
{
    sigueIdentificadores(false);
}

// Adds an empty page with a form layout at the end; the caller fills it and then calls
// terminaPagina. The page number is the order of these calls.
QWidget *EmpAlta::nuevaPagina(const char *caption)
{
    auto *p = new QWidget(m_paginas);
    p->setObjectName(QString::fromUtf8(caption));
    auto *f = new QFormLayout(p);
    f->setVerticalSpacing(4);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_paginas->addTab(p, QString::fromUtf8(caption));
    return p;
}

// Must be called after the page's controls are created: Qt's tab chain follows the order of
// creation, so this panel becomes the last stop. It takes no space and accepts focus by Tab, and
// eventFilter turns that focus into paso(1).
void EmpAlta::terminaPagina(QWidget *pagina)
{
    // Leaving the last control of a page by Tab lands here and goes to the next page.
    auto *fin = new QWidget(pagina);
    fin->setObjectName(QStringLiteral("finPagina"));
    fin->setProperty(kAltaFinPagina, true);
    fin->setFixedSize(0, 0);
    fin->setFocusPolicy(Qt::TabFocus);
    if (pagina->layout() != nullptr) {
        pagina->layout()->addWidget(fin);
    }
    fin->installEventFilter(this);
}

// Serves two kinds of widget, told apart by their properties: name edits that lose the focus and
// closing panels that receive it. Both branches return false, so the widget still handles the
// event normally.
bool EmpAlta::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched->property(kAltaNombre).toBool()) {
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(event)->reason();
        auto *edit = qobject_cast<VelaDBEdit *>(watched);
        // Switching to another window or opening a context menu takes the focus without the user
        // leaving the field, so nothing is written then.
        if (edit != nullptr && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            escribeNombre(*edit);
        }
        return false;
    }
    // Only Tab leaves a page this way; a page shown with nothing to focus gives it the focus too.
    if (event->type() == QEvent::FocusIn && watched->property(kAltaFinPagina).toBool() &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason) {
        atrapaError(windowTitle(), [this] { paso(1); });
        return false;
    }
    return EdicionEmpleado::eventFilter(watched, event);
}

int EmpAlta::paginaActiva() const
{
    return m_paginas->currentIndex();
}

// Finds a control by name and remembers it, as the form asks for the same ones on every showing
// and many field changes. An entry that is gone or is of another class fails the cast and is
// searched again, which replaces it.
template <class T> T *EmpAlta::nombrado(const QString &nombre) const
{
    if (auto *guardado = qobject_cast<T *>(m_controles.value(nombre).data())) {
        return guardado;
    }
    T *encontrado = findChild<T *>(nombre);
    if (encontrado != nullptr) {
        m_controles.insert(nombre, encontrado);
    }
    return encontrado;
}

// Null when there is no employee data set, when it is closed or when it lacks the field. Code that
// dereferences the result directly relies on an open hire.
Field *EmpAlta::campo(const char *nombre) const
{
    VelaClientDataSet *ds = empleado();
    return ds != nullptr && ds->isActive() ? ds->findField(QString::fromLatin1(nombre)) : nullptr;
}

QString EmpAlta::textoCampo(const char *nombre) const
{
    const Field *f = campo(nombre);
    return f != nullptr ? f->asString() : QString();
}

// The control that takes the focus on entering a page, or null if none should. irAPagina still
// checks that it is enabled and visible.
QWidget *EmpAlta::primerControl(int pagina) const
{
    const auto nombre = [this](const char *n) { return nombrado<QWidget>(QString::fromLatin1(n)); };
    switch (pagina) {
    case pIdentificacion:
        return nombre("CB_CODIGO");
    case pPersonales:
        return nombre("CB_LUG_NAC");
    case pDomicilio:
        return nombre("CB_CALLE");
    case pExperiencia:
        return nombre("CB_ESTUDIO");
    case pContratacion:
        return nombre("CB_FEC_ING");
    case pArea:
        // In plazas mode these fields are not edited by the user, so the page opens without moving
        // the focus into it.
        return m_cambiosPuesto ? nombre("CB_NIVEL1") : nullptr;
    case pSalario:
        return m_cambiosPuesto ? nombre("CB_AUTOSAL") : nullptr;
    case pPercepciones:
        return m_disponibles;
    case pGafete:
        return nombre("CB_CREDENC");
    case pOtros:
        // Under this global the Infonavit group is hidden, so the attendance box takes its place.
        return globalBooleano(kGlobalSinMascaras) ? nombre("CB_CHECA") : nombre("CB_INFTIPO");
    default:
        break;
    }
    QWidget *p = m_paginas->widget(pagina);
    if (p == nullptr) {
        return nullptr;
    }
    // Vacation figures apply only when calculaTextos has enabled the group for an employee with
    // enough seniority.
    if (pagina == m_paginas->count() - 1) {
        return m_vacaciones->isEnabled() ? nombre("CB_DER_PAG") : nullptr;
    }
    // For a page of additional fields, whose controls are not known beforehand, the first text,
    // check or combo control is taken.
    for (QWidget *w : p->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w)) {
            return w;
        }
    }
    return nullptr;
}

// The single way by which the user changes page. Leaving for a page other than the first needs
// revisaDuplicados; if it refuses, the destination becomes the first page and the rest of the
// method shows it.
void EmpAlta::irAPagina(int i)
{
    if (i != pIdentificacion && !revisaDuplicados()) {
        i = pIdentificacion;
    }
    // Keeps the row change below from calling this method again. The guard clears the mark on
    // every way out, exceptions included.
    m_navegando = true;
    const auto fin = qScopeGuard([this] { m_navegando = false; });
    QWidget *primero = primerControl(i);
    QWidget *pagina = m_paginas->widget(i);
    QWidget *actual = m_paginas->currentWidget();
    QWidget *foco = focusWidget();
    // A page hidden with the focus on it passes the focus along the tab chain, onto the dialog's
    // buttons, before the new page takes it: the control gives it up first when the new page has
    // a control to take it.
    if (pagina != actual && actual != nullptr && foco != nullptr && actual->isAncestorOf(foco) &&
        primero != nullptr && primero->isEnabled() && pagina != nullptr && primero->isVisibleTo(pagina)) {
        foco->clearFocus();
    }
    m_lista->setCurrentRow(i);
    m_paginas->setCurrentIndex(i);
    // Focus is given after the page is shown, since a control on a hidden page cannot take it.
    if (primero != nullptr && primero->isEnabled() && primero->isVisibleTo(this)) {
        primero->setFocus(Qt::OtherFocusReason);
    }
}

// Moves one page in either direction. Perceptions is skipped while its lists are disabled by a
// tabulated salary: forward from page 6 goes to 8, and back from 8 goes to 6. Before the first
// page nothing happens; after the last, the focus goes to the OK button.
void EmpAlta::paso(int delta)
{
    int destino = paginaActiva() + delta;
    if (destino == pPercepciones && !m_disponibles->isEnabled()) {
        destino += delta;
    }
    if (destino < 0) {
        return;
    }
    if (destino >= m_paginas->count()) {
        if (ok()->isEnabled() && ok()->isVisible()) {
            ok()->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    irAPagina(destino);
}

bool EmpAlta::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The key counts as handled whether or not the page could change, so it does not reach the
    // base class.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        atrapaError(windowTitle(), [this, key] { paso(key == Qt::Key_PageUp ? -1 : 1); });
        return true;
    }
    return EdicionEmpleado::keyDown(key, modifiers);
}

// Answers whether the user may go on. The query runs while the first page is active, the check is
// due and the global asks for it; otherwise the answer is true at once.
bool EmpAlta::revisaDuplicados()
{
    if (!m_revisaID || paginaActiva() != pIdentificacion || !m_validaAlta) {
        if (!m_validaAlta) {
            m_revisaID = false;
        }
        return true;
    }
    const ContextoRecursos &c = dm().contexto();
    if (c.cursorEspera) {
        c.cursorEspera(true);
    }
    // The wait cursor is taken away on any exit, including an error in the query.
    const auto restaura = qScopeGuard([&c] {
        if (c.cursorEspera) {
            c.cursorEspera(false);
        }
    });
    const auto texto = [this](const char *nombre) {
        // Takes the text on screen, which may not have reached its field yet; the field is the
        // fallback if the edit is missing.
        const auto *e = findChild<QLineEdit *>(QString::fromLatin1(nombre));
        return e != nullptr ? e->text() : textoCampo(nombre);
    };
    VelaParams parametros;
    parametros.addString(QStringLiteral("CB_APE_PAT"), quitaSignos(texto("CB_APE_PAT")));
    parametros.addString(QStringLiteral("CB_APE_MAT"), quitaSignos(texto("CB_APE_MAT")));
    parametros.addString(QStringLiteral("CB_NOMBRES"), quitaSignos(texto("CB_NOMBRES")));
    // Taken from the combo, as the field may still be blank while the form already shows the first
    // choice.
    parametros.addString(QStringLiteral("CB_SEXO"),
                         obtieneElemento(ListasFijas::lfSexo, m_sexo->currentIndex()));
    const Field *nac = campo("CB_FEC_NAC");
    parametros.addDate(QStringLiteral("CB_FEC_NAC"),
                       nac != nullptr && !nac->isNull() ? nac->asDateTime() : DateTime());
    parametros.addString(QStringLiteral("CB_RFC"), texto("CB_RFC"));
    parametros.addString(QStringLiteral("CB_SEGSOC"), texto("CB_SEGSOC"));
    parametros.addString(QStringLiteral("CB_CURP"), texto("CB_CURP"));
    if (dm().consultas().revisaInformacionParams(parametros)) {
        // Accepted: the check is no longer due, and the trimmed identifiers are kept so that
        // calculaTextos can tell a real change from one in the surrounding blanks.
        m_revisaID = false;
        m_revisados.clear();
        for (const char *identificador : {"CB_RFC", "CB_SEGSOC", "CB_CURP"}) {
            m_revisados.insert(QString::fromLatin1(identificador), textoCampo(identificador).trimmed());
        }
        return true;
    }
    // Refused: the first page is shown directly and not through irAPagina, which called this
    // method, and the check stays due for the next attempt.
    m_navegando = true;
    m_lista->setCurrentRow(pIdentificacion);
    m_paginas->setCurrentIndex(pIdentificacion);
    m_navegando = false;
    if (QWidget *numero = primerControl(pIdentificacion)) {
        numero->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// Validates the RFC with the service and translates the user's answer: false keeps the form open
// for correction, true lets the save go on. After a cancel it also returns true, and antesDeGrabar
// notices that the row is no longer being edited.
bool EmpAlta::revisaRfc()
{
    RfcValidator &validador = ServiciosEmpleado::actuales().validadorRfc();
    const DataSetState antes = modo();
    // The form stays in browse mode while the question is open, and each branch restores the
    // earlier mode before it acts.
    setModo(DataSetState::Browse);
    const RespuestaRfc respuesta = cardo::revisaRfc(validador, textoCampo("CB_RFC"), *this, nullptr);
    switch (respuesta) {
    case RespuestaRfc::NoSalir:
        setModo(antes);
        return false;
    case RespuestaRfc::Cancelar:
        // The hire is given up: nothing stays to send and the form closes.
        setModo(antes);
        cancelarCambios();
        return true;
    default:
        setModo(antes);
        return true;
    }
}

// Shows the page and the control at fault and then the message, so the user sees what it refers
// to. An empty message means that nothing more is to be said. It returns false so that a failed
// check can end with return rechaza(...).
bool EmpAlta::rechaza(int pagina, const char *nombre, const QString &mensaje)
{
    m_navegando = true;
    m_lista->setCurrentRow(pagina);
    m_paginas->setCurrentIndex(pagina);
    m_navegando = false;
    if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(nombre))) {
        w->setFocus(Qt::OtherFocusReason);
    }
    if (!mensaje.isEmpty()) {
        dialogoError(windowTitle(), mensaje, 0);
    }
    return false;
}

// Runs the checks before the row is sent; the first failure stops the save. The state passed to
// the module is written at the end, when nothing can refuse any more. A row that is not being
// edited has nothing to check.
bool EmpAlta::antesDeGrabar()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !ds->isActive() || !ds->isEditing()) {
        return true;
    }
    if (!revisaDuplicados()) {
        return false;
    }
    // The sex the form shows is stored, also when the user left the first choice as it was.
    if (Field *sexo = campo("CB_SEXO"); sexo != nullptr && sexo->asString().trimmed().isEmpty()) {
        sexo->setAsString(obtieneElemento(ListasFijas::lfSexo, std::max(0, m_sexo->currentIndex())));
    }
    if (globalBooleano(kGlobalValidaRfc)) {
        if (!revisaRfc()) {
            return false;
        }
        // A cancel inside revisaRfc has ended the edit, so there is nothing left to validate or
        // pass on.
        if (!ds->isEditing()) {
            return true;
        }
    }
    if (campo("CB_SALARIO")->asFloat() < 0) {
        return rechaza(pSalario, "CB_SALARIO", QString::fromUtf8(kAltaSalarioNegativo));
    }
    if (campo("CB_CODIGO")->asInteger() <= 0) {
        return rechaza(pIdentificacion, "CB_CODIGO", QString::fromUtf8(kAltaNumeroCero));
    }
    // Demanded only where the field is in use. isVisibleTo(this) is true also when the control
    // lies on a page not shown now, which isVisible would deny.
    if (m_nivel0->isVisibleTo(this) && textoCampo("CB_NIVEL0").trimmed().isEmpty()) {
        return rechaza(pOtros, "CB_NIVEL0", QString::fromUtf8(kAltaNivel0Vacio));
    }
    const Field *otorga = campo("CB_INF_ANT");
    const Field *inicio = campo("CB_INF_INI");
    // Asks only when both dates are present and the grant is later than the start of the discount.
    // If the user does not confirm, the start date takes the focus, with no second message.
    if (otorga != nullptr && inicio != nullptr && !otorga->isNull() && !inicio->isNull() &&
        otorga->asDateTime().days() > inicio->asDateTime().days() &&
        !dialogoAdvertenciaConfirma(QString::fromUtf8("¡ Atención !"),
                                    QString::fromUtf8(kAltaInfonavitFechas), 0, MsgDlgBtn::mbOK)) {
        return rechaza(pOtros, "CB_INF_INI", QString());
    }
    IdentificadoresEmpleado &ids = dm().identificadores();
    for (const char *cuenta : {"CB_BAN_ELE", "CB_CTA_GAS", "CB_CTA_VAL", "CB_FONACOT"}) {
        const QString numero = textoCampo(cuenta).trimmed();
        // Blank accounts are skipped. A true answer stops the save, and the empty message leaves
        // the explanation to the validation itself.
        if (!numero.isEmpty() &&
            ids.validacionForzadaCuenta(windowTitle(), numero, QString::fromLatin1(cuenta))) {
            return rechaza(pOtros, cuenta, QString());
        }
    }
    EstadoRecursos &e = dm().estadoModulo();
    // The codes are sent in the order of the list, which the user can alter with mueveRenglon:
    // rows 12, 4 and 30 give the text 12,4,30.
    QStringList codigos;
    for (int i = 0; i < m_escogidas->count(); ++i) {
        codigos.append(m_escogidas->item(i)->data(Qt::UserRole).toString());
    }
    e.listaPercepFijas = codigos.join(u',');
    e.otrosDatos = varArrayOf({OleVariant(m_padre->text()), OleVariant(m_madre->text())});
    // The group is enabled only when a closing date was derived, so its state tells the module
    // whether there are vacation figures to record.
    e.desconectaVaca = m_vacaciones->isEnabled();
    // The save stores the bare tabulator salary when a salary range was applied.
    const ContextoRecursos &c = dm().contexto();
    const double rango = campo("CB_RANGO_S")->asFloat();
    // With a range of 120 the field shows the adjusted amount and is put back to m_salClasifi
    // here. A range of 0 or 100 means no adjustment, so the field is left alone.
    if (c.nordlake && c.nordlake() && campo("CB_AUTOSAL")->asString() == QLatin1String("S") && rango > 0 &&
        rango != 100) {
        campo("CB_SALARIO")->setAsCurrency(m_salClasifi);
    }
    // Cleared so that the error accept finds after the save comes from this save and not from an
    // earlier one.
    e.tipoErrorEmpleado = TipoErrorEmpleado::teNinguno;
    return true;
}

void EmpAlta::accept()
{
    // The number is read before the base class saves, since afterwards the row may have gone or
    // changed.
    VelaClientDataSet *ds = empleado();
    const int numero = ds != nullptr && ds->isActive() && !ds->isEmpty()
                           ? ds->field(QStringLiteral("CB_CODIGO")).asInteger()
                           : 0;
    EdicionEmpleado::accept();
    // A number taken on the server meanwhile: the next one is proposed, the rest stays as typed.
    if (isVisible() && ds != nullptr && ds->changeCount() > 0 &&
        dm().estadoModulo().tipoErrorEmpleado == TipoErrorEmpleado::teLlavePrimaria) {
        editaRegistro();
        ds->field(QStringLiteral("CB_CODIGO")).setAsInteger(numero + 1);
        rechaza(pIdentificacion, "CB_CODIGO", QString());
    }
}

// Prepares the kept form for another hire. What the binding depends on is decided before the base
// class is called; what needs the new row, such as field handlers and computed texts, comes after.
void EmpAlta::showEvent(QShowEvent *event)
{
    const ContextoRecursos &c = dm().contexto();
    // In plazas mode the position gives classification, shift, employer registration and levels,
    // so those controls are closed to the user.
    m_cambiosPuesto = !(c.usaPlazas && c.usaPlazas());
    const QString valida = globalTexto(kGlobalValidaAlta).trimmed();
    // Either of the two letters turns the duplicate check on; any other value, blank included,
    // turns it off.
    m_validaAlta = valida == QLatin1String("S") || valida == QLatin1String("P");
    m_candidato->setVisible(!globalTexto(kGlobalSeleccion).trimmed().isEmpty());
    nombrado<QWidget>(QStringLiteral("CB_CONTRAT"))->setEnabled(true);
    nombrado<QWidget>(QStringLiteral("CB_PUESTO"))->setEnabled(false);
    nombrado<QWidget>(QStringLiteral("CB_PLAZA"))->setEnabled(false);
    std::vector<QByteArray> porPuesto = {"CB_CLASIFI", "CB_TURNO", "CB_PATRON"};
    for (int n = 1; n <= 9; ++n) {
        porPuesto.push_back("CB_NIVEL" + QByteArray::number(n));
    }
    for (const QByteArray &nombre : porPuesto) {
        QWidget *w = nombrado<QWidget>(QString::fromLatin1(nombre));
        w->setEnabled(m_cambiosPuesto);
        if (QWidget *l = nombrado<QLabel>(QString::fromLatin1(nombre) + QStringLiteral("lbl"))) {
            l->setEnabled(m_cambiosPuesto);
        }
    }
    const EstadoPlazas &plazas = dm().estado<EstadoPlazas>();
    // Without the callback the nine levels are taken as in use.
    const int niveles = plazas.numNiveles ? plazas.numNiveles() : 9;
    for (int n = 1; n <= 9; ++n) {
        const QString nombre = QStringLiteral("CB_NIVEL%1").arg(n);
        auto *etiqueta = nombrado<QLabel>(nombre + QStringLiteral("lbl"));
        const bool visible = n <= niveles;
        nombrado<QWidget>(nombre)->setVisible(visible);
        etiqueta->setVisible(visible);
        const QString titulo = plazas.nombreNivel ? plazas.nombreNivel(n) : QString();
        // A blank name keeps the label's present text instead of leaving a lone colon.
        if (!titulo.trimmed().isEmpty()) {
            etiqueta->setText(titulo + u':');
        }
    }
    const bool hayNivel0 = plazas.hayNivel0 && plazas.hayNivel0();
    // Set before the base class shows the form, because conectaDatos proposes a level only if this
    // control is visible.
    m_nivel0->setVisible(hayNivel0);
    m_nivel0Lbl->setVisible(hayNivel0);
    if (VelaLookupDataSet *niveles = lookupTablas("cdsNivel0")) {
        altaFiltraNivel0(*niveles, c.confidencialidadUsuario ? c.confidencialidadUsuario() : QString());
    }
    // These values have no field behind them, so those of the previous hire would otherwise remain
    // on screen and be saved with the new one.
    m_anios->setValue(0);
    m_meses->setValue(0);
    m_aniosActual = 0;
    m_mesesActual = 0;
    m_padre->clear();
    m_madre->clear();
    // Forgetting the last classification makes salidaClasificacion treat the one of the new row as
    // a change and apply its tabulator.
    m_clasifi.clear();
    fijaTamanosLista();
    // Goes back to the first page without irAPagina, since no duplicate check is wanted for a hire
    // that has not begun.
    m_navegando = true;
    m_lista->setCurrentRow(pIdentificacion);
    m_paginas->setCurrentIndex(pIdentificacion);
    m_navegando = false;
    EdicionEmpleado::showEvent(event);
    // Needs the data set open, as the handlers are attached to its fields.
    sigueIdentificadores(true);
    m_vacaciones->setEnabled(false);
    m_cierreVacaciones->clear();
    // For no field in particular: every text, and the Infonavit and salary controls enabled.
    calculaTextos(nullptr);
    // A new hire is always due for the check, and what was approved for the previous one no longer
    // counts.
    m_revisaID = true;
    m_revisados.clear();
    const bool automatico = globalBooleano(kGlobalNumeroAutomatico);
    // With automatic numbering the number can be changed only by a user who holds the extra right;
    // without it, by anyone who can open the form.
    const bool numero = !automatico || tieneDerecho(kDerecho, kAltaBitNumero);
    nombrado<QWidget>(QStringLiteral("CB_CODIGO"))->setEnabled(numero);
    nombrado<QWidget>(QStringLiteral("CB_CODIGOlbl"))->setEnabled(numero);
    const bool sinMascaras = globalBooleano(kGlobalSinMascaras);
    m_sexoLbl->setText(sinMascaras ? QString::fromUtf8("&Género:") : QStringLiteral("&Sexo:"));
    m_rfcLbl->setText(sinMascaras ? QStringLiteral("# de Ced. de Ident.:") : QStringLiteral("&R.F.C.:"));
    m_segSocLbl->setText(sinMascaras ? QStringLiteral("# de Carnet de IHSS:")
                                     : QStringLiteral("# Seguro Soc&ial:"));
    m_curp->setVisible(!sinMascaras);
    m_curpLbl->setVisible(!sinMascaras);
    nombrado<QWidget>(QStringLiteral("CB_TDISCAP"))
        ->setEnabled(textoCampo("CB_DISCAPA") == QLatin1String("S"));
    dm().estadoModulo().esAlta = true;
    if (QWidget *primero = primerControl(pIdentificacion); primero != nullptr && primero->isEnabled()) {
        primero->setFocus(Qt::OtherFocusReason);
    } else if (QWidget *paterno = nombrado<QWidget>(QStringLiteral("CB_APE_PAT"))) {
        paterno->setFocus(Qt::OtherFocusReason);
    }
}

// Writes a name edit to its field if the user changed it and the row is in edit. Equal values are
// not assigned, so the identifiers are not computed again for nothing. Errors are reported through
// atrapaError, because the call comes from an event filter.
void EmpAlta::escribeNombre(VelaDBEdit &edit)
{
    Field *f = edit.field();
    VelaClientDataSet *ds = empleado();
    if (f == nullptr || ds == nullptr || !ds->isEditing() || !edit.dataLink().isModified()) {
        return;
    }
    atrapaError(windowTitle(), [f, &edit] {
        if (f->asString() != edit.value()) {
            f->setAsString(edit.value());
        }
    });
}

// Puts the form behind the change handlers of the source fields, or takes it out. It begins by
// undoing an earlier call, so repeating it does not chain the form twice.
void EmpAlta::sigueIdentificadores(bool seguir)
{
    for (auto &[nombre, previo] : m_cambiosFuentes) {
        // The old handler is restored only on a field object that was really hooked; a data set
        // opened again may have another one under the same name.
        if (Field *f = campo(nombre.constData()); f != nullptr && m_fuentes.contains(f)) {
            f->events().onChange = previo;
        }
    }
    m_fuentes.clear();
    m_cambiosFuentes.clear();
    // Identifiers typed for one employee must not be imposed on the next.
    m_propios.clear();
    if (!seguir) {
        return;
    }
    for (const char *nombre : kAltaFuentesIdentificadores) {
        Field *f = campo(nombre);
        if (f == nullptr) {
            continue;
        }
        FieldEvents &eventos = f->events();
        m_fuentes.insert(f);
        m_cambiosFuentes.emplace_back(QByteArray(nombre), eventos.onChange);
        // The previous handler runs first, as it computes the identifiers, and the user's own are
        // put back after it. It is copied into the capture before onChange is replaced; reading it
        // later would find this same function.
        eventos.onChange = [this, previo = eventos.onChange](Field &cambiado) {
            if (previo) {
                previo(cambiado);
            }
            conservaPropios();
        };
    }
}

// Restores RFC and CURP as typed by hand. If the user typed an RFC and then corrects a surname,
// the computed one gives way to the typed one. An identifier emptied by hand stays empty too.
void EmpAlta::conservaPropios()
{
    for (auto it = m_propios.cbegin(); it != m_propios.cend(); ++it) {
        Field *f = campo(it.key().toLatin1().constData());
        if (f != nullptr && f->asString() != *it) {
            f->setAsString(*it);
        }
    }
}

void EmpAlta::fijaTamanosLista()
{
    // The list measures its items' texts again on every change of its current row and every
    // paint, unless the items carry their size: they get the one the list's delegate gives them,
    // once, on the form's first showing (when the list has its font); a change of font or style
    // drops them until the next showing.
    for (int i = 0; i < m_lista->count(); ++i) {
        QListWidgetItem *item = m_lista->item(i);
        // Items that already have a size are passed over, so showings after the first cost little.
        if (!item->sizeHint().isValid()) {
            item->setSizeHint(m_lista->sizeHintForIndex(m_lista->model()->index(i, 0)));
        }
    }
}

void EmpAlta::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (int i = 0; i < m_lista->count(); ++i) {
            // An empty value makes the hint invalid, which is the sign fijaTamanosLista looks for.
            m_lista->item(i)->setData(Qt::SizeHintRole, QVariant());
        }
    }
    EdicionEmpleado::changeEvent(event);
}

void EmpAlta::hideEvent(QHideEvent *event)
{
    // While the form is hidden, other forms may change the same fields; its handlers must not put
    // back identifiers typed here.
    sigueIdentificadores(false);
    // Matches the mark set by showEvent, so the module sees a hire in progress only while the form
    // is on screen.
    dm().estadoModulo().esAlta = false;
    EdicionEmpleado::hideEvent(event);
}

// Pairs the fields with their data sets, in the order of the table. One that cannot be obtained
// stays in the list as null, so the result has an entry per row of kAltaLookups.
std::vector<std::pair<QString, VelaLookupDataSet *>> EmpAlta::lookups(DmRecursos &dm)
{
    const ContextoRecursos &c = dm.contexto();
    std::vector<std::pair<QString, VelaLookupDataSet *>> lista;
    for (const AltaLookup &l : kAltaLookups) {
        VelaLookupDataSet *lookup = nullptr;
        if (l.modulo == 't') {
            lookup = c.lookupTablas ? c.lookupTablas(QString::fromLatin1(l.nombre)) : nullptr;
        } else if (c.dataSetCatalogos) {
            // The catalog callback gives a general data set; the cast leaves null if it is not a
            // lookup one.
            lookup = dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(QString::fromLatin1(l.nombre)));
        }
        lista.emplace_back(QString::fromLatin1(l.campo), lookup);
    }
    return lista;
}

// Connects the lookup tables, lets the base class bind the row and then proposes the starting
// values. The order counts: the proposals read and write fields of the row just bound.
void EmpAlta::conectaDatos()
{
    for (const auto &[nombre, lookup] : lookups(dm())) {
        conectaLookup(lookup);
        if (auto *k = nombrado<VelaDBKeyLookup>(nombre)) {
            k->setLookupDataset(lookup);
        }
    }
    EdicionEmpleado::conectaDatos();
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    const ContextoRecursos &c = dm().contexto();
    if (m_nivel0->isVisibleTo(this) && textoCampo("CB_NIVEL0").trimmed().isEmpty()) {
        VelaLookupDataSet *niveles = lookupTablas("cdsNivel0");
        // A comma means that the user has several levels and must choose. With one, or with no
        // restriction, the first row of the filtered table is proposed.
        const bool multiple = c.confidencialidadUsuario && c.confidencialidadUsuario().contains(u',');
        if (niveles != nullptr && !niveles->isEmpty() && !multiple) {
            campo("CB_NIVEL0")->setAsString(niveles->field(QStringLiteral("TB_CODIGO")).asString());
        }
    }
    llenaDisponibles();
    m_escogidas->clear();
    // Ranges are compared as whole ten-thousandths, so 100 is kept as 1000000 and rounding in the
    // floating value does not look like a change.
    m_rangoSal = std::llround(campo("CB_RANGO_S")->asFloat() * 10000.0);
    // The new row may already carry a classification or a job; their salary and perceptions are
    // applied as if the user had just entered them.
    if (!textoCampo("CB_CLASIFI").trimmed().isEmpty()) {
        salidaClasificacion();
    }
    if (!textoCampo("CB_PUESTO").trimmed().isEmpty() && textoCampo("CB_AUTOSAL") != QLatin1String("S")) {
        percepcionesDelPuesto();
    }
    muestraSexo();
}

// Loads the full catalog into the left list and m_otrasPer. Items read "code=description", and the
// bare code goes in UserRole, which is what the other methods compare. It does not clear the
// chosen list; the callers do, or a perception could be in both.
void EmpAlta::llenaDisponibles()
{
    m_disponibles->clear();
    dm().kardex().llenaOtrasPer(m_otrasPer);
    for (const OtrasPer &o : m_otrasPer) {
        auto *item = new QListWidgetItem(o.codigo + u'=' + o.descripcion, m_disponibles);
        item->setData(Qt::UserRole, o.codigo);
    }
}

// Starts both lists again and moves to the right the fixed perceptions of the employee's job. If a
// catalog is missing or the job is not found, everything stays available and nothing chosen.
void EmpAlta::percepcionesDelPuesto()
{
    llenaDisponibles();
    m_escogidas->clear();
    const ContextoRecursos &c = dm().contexto();
    VelaClientDataSet *puestos =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPuestos")) : nullptr;
    VelaClientDataSet *fijas =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPercepFijas")) : nullptr;
    if (puestos == nullptr || fijas == nullptr ||
        !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(textoCampo("CB_PUESTO")))) {
        return;
    }
    // Done after locating the job, and the rows are then walked from the first.
    fijas->refrescar();
    for (fijas->first(); !fijas->eof(); fijas->next()) {
        const QString codigo = fijas->field(QStringLiteral("PF_CODIGO")).asString();
        for (int i = 0; i < m_disponibles->count(); ++i) {
            if (m_disponibles->item(i)->data(Qt::UserRole).toString() == codigo) {
                // takeItem gives up the item and addItem adopts it, so it is moved and not copied.
                // The loop ends there because the row numbers have just changed.
                m_escogidas->addItem(m_disponibles->takeItem(i));
                break;
            }
        }
    }
}

// Replaces the chosen perceptions and the salary with those of the classification. Whatever the
// user had picked before is discarded.
void EmpAlta::aplicaTabulador()
{
    llenaDisponibles();
    m_escogidas->clear();
    std::vector<OtrasPer> tabulador;
    const Currency salario = dm().kardex().llenaListaTabulador(tabulador, textoCampo("CB_CLASIFI"));
    for (const OtrasPer &o : tabulador) {
        for (int i = 0; i < m_disponibles->count(); ++i) {
            if (m_disponibles->item(i)->data(Qt::UserRole).toString() == o.codigo) {
                // takeItem hands over the item, so it must be deleted here. The chosen list gets a
                // new one made from the tabulator's own entry, which also covers a code absent
                // from the available list.
                delete m_disponibles->takeItem(i);
                break;
            }
        }
        auto *item = new QListWidgetItem(o.codigo + u'=' + o.descripcion, m_escogidas);
        item->setData(Qt::UserRole, o.codigo);
    }
    editaRegistro();
    campo("CB_SALARIO")->setAsCurrency(salario);
    const ContextoRecursos &c = dm().contexto();
    if (c.nordlake && c.nordlake()) {
        // The unadjusted salary is kept apart: salidaRango calculates from it and antesDeGrabar
        // stores it, while the field shows the amount with the range applied.
        m_salClasifi = salario;
        // The currency is built from ten-thousandths: a range of 120.5 becomes 1205000.
        const Currency rango = Currency::fromRaw(std::llround(campo("CB_RANGO_S")->asFloat() * 10000.0));
        campo("CB_SALARIO")->setAsCurrency(calculaRangoSalarial(rango, tabulador, salario));
    }
}

// Applies the tabulator once per change of classification, comparing with m_clasifi. The code is
// remembered even when nothing was applied, so clicAutoSal clears m_clasifi to force a new
// calculation.
void EmpAlta::salidaClasificacion()
{
    const QString clasifi = textoCampo("CB_CLASIFI");
    if (clasifi == m_clasifi) {
        return;
    }
    if (editando() && textoCampo("CB_AUTOSAL") == QLatin1String("S") && !clasifi.trimmed().isEmpty()) {
        aplicaTabulador();
    }
    m_clasifi = clasifi;
}

// Reacts to the tabulator box: refuses it without a classification, brings the range up to date,
// reprices and finally sets which controls are open. The last step comes at the end because the
// box may have been turned back to "N".
void EmpAlta::clicAutoSal()
{
    if (editando() && textoCampo("CB_AUTOSAL") == QLatin1String("S") &&
        textoCampo("CB_CLASIFI").trimmed().isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8(kAltaTabuladorSinClasifi), 0);
        campo("CB_AUTOSAL")->setAsString(QStringLiteral("N"));
    }
    const ContextoRecursos &c = dm().contexto();
    if (c.nordlake && c.nordlake()) {
        if (textoCampo("CB_AUTOSAL") != QLatin1String("S")) {
            // Without a tabulator no adjustment applies, so the range returns to 100; salidaRango
            // then just records it, as it reprices only with "S".
            campo("CB_RANGO_S")->setAsFloat(100.0);
        }
        salidaRango();
    }
    if (textoCampo("CB_AUTOSAL") == QLatin1String("S") && !textoCampo("CB_CLASIFI").trimmed().isEmpty()) {
        // The classification has usually not changed on this click, and salidaClasificacion would
        // return at once if its last value were still remembered.
        m_clasifi.clear();
        salidaClasificacion();
    }
    habilitaSalario();
}

// Recalculates the salary when the range changes under a tabulated salary. It starts from
// m_salClasifi and not from the amount shown, so going from 110 to 120 does not add one adjustment
// to the other.
void EmpAlta::salidaRango()
{
    const qint64 rango = std::llround(campo("CB_RANGO_S")->asFloat() * 10000.0);
    if (rango != m_rangoSal && textoCampo("CB_AUTOSAL") == QLatin1String("S")) {
        // The list holds codes alone, so the full entries the calculation needs are recovered from
        // m_otrasPer.
        std::vector<OtrasPer> escogidas;
        for (int i = 0; i < m_escogidas->count(); ++i) {
            const QString codigo = m_escogidas->item(i)->data(Qt::UserRole).toString();
            for (const OtrasPer &o : m_otrasPer) {
                if (o.codigo == codigo) {
                    escogidas.push_back(o);
                }
            }
        }
        editaRegistro();
        campo("CB_SALARIO")
            ->setAsCurrency(calculaRangoSalarial(Currency::fromRaw(rango), escogidas, m_salClasifi));
    }
    // Recorded even when the salary was not touched, so that the next comparison is with the range
    // now in the field.
    m_rangoSal = rango;
}

// Salary typed by hand and salary by tabulator exclude each other: the first opens the amount and
// the perception lists, the second only the range. The state of m_disponibles also tells paso
// whether to skip that page.
void EmpAlta::habilitaSalario()
{
    const bool tabulador = textoCampo("CB_AUTOSAL") == QLatin1String("S");
    for (const char *nombre : {"CB_SALARIO", "CB_SALARIOlbl"}) {
        nombrado<QWidget>(QString::fromLatin1(nombre))->setEnabled(!tabulador);
    }
    m_disponibles->setEnabled(!tabulador);
    m_escogidas->setEnabled(!tabulador);
    for (QPushButton *b : m_botonesLista) {
        b->setVisible(!tabulador);
    }
    for (const char *nombre : {"CB_RANGO_S", "CB_RANGO_Slbl"}) {
        nombrado<QWidget>(QString::fromLatin1(nombre))->setEnabled(tabulador);
    }
}

// Adapts the discount controls to the credit type. Type 0 closes them all, and any other type
// opens the common ones.
void EmpAlta::habilitaInfonavit()
{
    const Field *tipoCampo = campo("CB_INFTIPO");
    const int tipo = tipoCampo != nullptr ? tipoCampo->asInteger() : 0;
    auto *tasa = nombrado<VelaDBNumero>(QStringLiteral("CB_INFTASA"));
    const MascaraNumerica mascaras[] = {MascaraNumerica::mnPesos, MascaraNumerica::mnTasa,
                                        MascaraNumerica::mnPesos, MascaraNumerica::mnFD};
    // The value is read differently by type: 1 uses the rate mask, 3 a mask of its own, 0 and 2
    // pesos. A type outside 0 to 3 takes pesos and does not index the array.
    tasa->setMascaraNumerica(tipo >= 0 && tipo <= 3 ? mascaras[tipo] : MascaraNumerica::mnPesos);
    for (const char *nombre : {"CB_INFTASA", "CB_INFCRED", "CB_INFMANT", "CB_INF_INI", "CB_INF_ANT"}) {
        const QString n = QString::fromLatin1(nombre);
        nombrado<QWidget>(n)->setEnabled(tipo != 0);
        if (QWidget *l = nombrado<QLabel>(n + QStringLiteral("lbl"))) {
            l->setEnabled(tipo != 0);
        }
    }
    // The rate reduction goes with type 1 alone, the one shown as a rate.
    nombrado<QWidget>(QStringLiteral("CB_INFDISM"))->setEnabled(tipo == 1);
    nombrado<QWidget>(QStringLiteral("CB_INFDISMlbl"))->setEnabled(tipo == 1);
}

// Converts years and months of residence into CB_FEC_RES, counted from the service's current date.
// The argument says which box was left: true for the months.
void EmpAlta::salidaResidencia(bool meses)
{
    const double anios = m_anios->value();
    const double mes = m_meses->value();
    // 12 months are already a year, so 11 is the last whole value accepted. The date stays as it
    // was and the focus goes back to the months.
    if (meses && mes >= 12) {
        dialogoError(windowTitle(), QString::fromUtf8(kAltaMeses), 0);
        m_meses->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only the box just left is compared, so passing through without a change does not start an
    // edit.
    if ((meses && mes == m_mesesActual) || (!meses && anios == m_aniosActual)) {
        return;
    }
    editaRegistro();
    campo("CB_FEC_RES")
        ->setAsDateTime(
            fechaPorAntiguedad(int(anios), int(mes), ServiciosEmpleado::actuales().hoyServicio()));
    m_aniosActual = anios;
    m_mesesActual = mes;
}

// Moves the current item to the end of the other list, which becomes its owner, and selects it
// there. With no current row nothing happens.
void EmpAlta::mueveEscogida(QListWidget *de, QListWidget *a)
{
    const int fila = de->currentRow();
    if (fila < 0) {
        return;
    }
    a->addItem(de->takeItem(fila));
    a->setCurrentRow(a->count() - 1);
}

// Shifts the chosen perception by one place and keeps it selected; at either end it does nothing.
// Since the item is taken out before being inserted, destino is right in both directions: in A, B,
// C, moving A down leaves B, C and inserts at 1, which gives B, A, C.
void EmpAlta::mueveRenglon(int delta)
{
    const int fila = m_escogidas->currentRow();
    const int destino = fila + delta;
    if (fila < 0 || destino < 0 || destino >= m_escogidas->count()) {
        return;
    }
    m_escogidas->insertItem(destino, m_escogidas->takeItem(fila));
    m_escogidas->setCurrentRow(destino);
}

// Brings the combo in line with the field. The mark keeps sexoCambio from taking this for a user's
// choice and writing it back. A blank field shows the first entry, which antesDeGrabar stores at
// the end.
void EmpAlta::muestraSexo()
{
    m_mostrandoSexo = true;
    m_sexo->setCurrentIndex(textoCampo("CB_SEXO") == QLatin1String("F") ? 1 : 0);
    m_mostrandoSexo = false;
}

// Stores the user's choice. The comparison avoids starting an edit, and recomputing RFC and CURP,
// when the field already has that code.
void EmpAlta::sexoCambio(int indice)
{
    Field *f = campo("CB_SEXO");
    if (m_mostrandoSexo || f == nullptr || indice < 0) {
        return;
    }
    const QString codigo = obtieneElemento(ListasFijas::lfSexo, indice);
    if (f->asString() != codigo) {
        editaRegistro();
        f->setAsString(codigo);
    }
}

// Refreshes all that is derived from the field that changed. showEvent calls it with null, which
// leaves the name empty and makes every test of es true, so the whole form is refreshed.
void EmpAlta::calculaTextos(const Field *campoCambio)
{
    const QString nombre = campoCambio != nullptr ? campoCambio->fieldName() : QString();
    const DateTime hoy = ServiciosEmpleado::actuales().hoyServicio();
    for (const char *identidad : kAltaCamposIdentidad) {
        if (nombre == QLatin1String(identidad)) {
            // An identifier that differs only by blanks around it is the one already checked.
            const auto revisado = m_revisados.constFind(nombre);
            if (revisado == m_revisados.constEnd() || *revisado != campoCambio->asString().trimmed()) {
                m_revisaID = true;
            }
        }
    }
    const auto es = [&nombre](const char *n) { return nombre.isEmpty() || nombre == QLatin1String(n); };
    if (es("CB_FEC_ANT") || es("CB_FEC_CON") || es("CB_CONTRAT")) {
        const Field *ant = campo("CB_FEC_ANT");
        // Without a seniority date the count starts today, and since the current day is included
        // the result is 1 day. From day 100 to day 464 it gives 365.
        const double desde = ant != nullptr && !ant->isNull() ? ant->asDateTime().days() : hoy.days();
        m_antiguedad->setValue(tiempoEnTexto(hoy.days() - desde + 1, 2));
    }
    // Excluded from the general refresh, because it writes CB_DER_FEC: merely showing the form
    // must not alter the row.
    if (!nombre.isEmpty() && nombre == QLatin1String("CB_FEC_ANT")) {
        const Field *ant = campo("CB_FEC_ANT");
        const DateTime antiguedad = ant != nullptr && !ant->isNull() ? ant->asDateTime() : DateTime();
        // With more than one year of seniority the last anniversary becomes the vacation closing
        // date and the group opens. Otherwise the date is emptied and the group closed, which also
        // tells antesDeGrabar that there is nothing to record.
        if (!antiguedad.isEmpty() && aniosEntreFechas(antiguedad, hoy) > 1) {
            const DateTime cierre = ultimoAniversario(antiguedad, hoy);
            campo("CB_DER_FEC")->setAsDateTime(cierre);
            m_cierreVacaciones->setValue(cierre);
            m_vacaciones->setEnabled(true);
        } else {
            campo("CB_DER_FEC")->clear();
            m_cierreVacaciones->clear();
            m_vacaciones->setEnabled(false);
        }
    }
    if (es("CB_FEC_NAC")) {
        const Field *nac = campo("CB_FEC_NAC");
        // Someone born today counts 1 day; a missing date gives 0.
        const double dias = nac != nullptr && !nac->isNull() && nac->asDateTime().days() > 0
                                ? std::trunc(hoy.days() - nac->asDateTime().days()) + 1
                                : 0;
        m_edad->setValue(tiempoEnTexto(dias, 1));
    }
    if (es("CB_TURNO")) {
        m_calendario->setEnabled(!textoCampo("CB_TURNO").trimmed().isEmpty());
    }
    // The candidate search needs at least the first surname and the name; the button stays closed
    // while either is blank.
    if (m_candidato->isVisibleTo(this) && (es("CB_APE_PAT") || es("CB_NOMBRES"))) {
        m_candidato->setEnabled(!textoCampo("CB_APE_PAT").trimmed().isEmpty() &&
                                !textoCampo("CB_NOMBRES").trimmed().isEmpty());
    }
    if (es("CB_SEXO")) {
        muestraSexo();
    }
    if (es("CB_INFTIPO")) {
        habilitaInfonavit();
    }
    if (es("CB_AUTOSAL")) {
        habilitaSalario();
    }
}

// Goes through the helper shared by the employee forms, which liberaFormasCamposAdicionales
// complements by releasing the form.
void abreEmpAlta(DmRecursos &dm)
{
    abreFormaEmpleado<EmpAlta>(dm);
}

// EmpAlta lays out the additional fields in its constructor, so a change in their definitions
// shows up only in a form built anew. Releasing both forms makes the next opening build them
// again.
void liberaFormasCamposAdicionales()
{
    liberaFormaEmpleado<EmpAlta>();
    liberaFormaEmpleado<EditEmpAdicionales>();
}

} // namespace cardo

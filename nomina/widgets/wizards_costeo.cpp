/*
 * Builds and shows the modal wizards that record cost transfers, delete them, or calculate payroll
 * costing. muestraWizardCosteo picks the class by process number and, for the two transfer
 * wizards, first makes sure a cost level exists. Each wizard lays out its controls in the
 * constructor, connects its lookup tables or sets its warning when shown, and fills two lists in
 * cargaParametros: the values for the process and the readable lines of the summary. The transfer
 * wizards also check their pages on the way forward and offer a selection grid over the data set
 * held by contexto().procesos. The lookup data sets are held as plain pointers, so they must
 * outlive the wizards and the grids that use them.
 */
#include "nomina/widgets/wizards_costeo.h"

#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/vela_lookup_data_set.h"
#include "nomina/textos_costeo.h"
#include "process/dm_procesos.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <memory>

namespace cardo {

namespace {

// The texts from here down hold accented letters as UTF-8 bytes, so they are read with
// QString::fromUtf8; fromLatin1 would turn each accented letter into two wrong characters. In this
// code fromLatin1 is kept for plain ASCII names and labels.
const char *const kCosSeleccione = "Seleccione Los Empleados Deseados";
const char *const kCosSinNivel =
    "El Nivel de Organigrama para Costeo no ha sido definido.\r\nNo se podrán agregar o modificar las "
    "Transferencias.";
const char *const kCosFechaVacia = "La fecha no puede quedar vacía";
const char *const kCosHorasCero = "El valor de horas no puede quedar en cero";
// The %1 takes the company's own name for its cost level, from nombreCosteo, when the message is
// raised.
const char *const kCosDestinoVacio = "%1 destino no puede quedar vacío(a)";
const char *const kCosSinFiltros = "Es necesario indicar por lo menos uno de los filtros";
// Longest observation text, in characters, that either transfer wizard accepts; wizCosTexto
// applies it to the edit.
const int kCosLargoTexto = 30;

const char *const kTraTitulo = "Transferencias";
const char *const kTraDescripcion =
    " Este proceso permite enviar un grupo de empleados de su nivel de costeo original a otro temporalmente.";
const char *const kTraAdvertencia =
    "Al ejecutar el proceso quedan registradas las transferencias de los empleados "
    "seleccionados al nivel de costeo destino.";
const int kTraAyuda = 10020222;

const char *const kCanCaption = "Eliminar Transferencias";
const char *const kCanDescripcion = "Este proceso elimina transferencias a un grupo de empleados.";
const char *const kCanAdvertencia =
    "Al ejecutar el proceso quedan eliminadas las transferencias de los empleados seleccionados.";
const char *const kCanVerificar = " Verificar Lista de Transferencias";
const int kCanAyuda = 10020103;

const char *const kCalCaption = "Cálculo de Costeo";
const char *const kCalTitulo = "Calcular Costeo";
const char *const kCalDescripcion =
    "Este proceso prorratea los conceptos de nómina configurados para costeo en proporción de las "
    "transferencias que tuvo el empleado durante el rango de fechas que cubre el periodo de nómina.";
const char *const kCalAdvertencia =
    "Al aplicar el proceso se calcula el costeo de nómina en proporción a las "
    "transferencias registradas en el periodo de nómina.";
const int kCalAyuda = 10020102;

// Places a right-aligned label beside a control. The parent widget owns the label, so callers may
// ignore the returned pointer.
QLabel *wizCosEtiqueta(const QString &texto, QWidget *control, QWidget *padre, int x, int y, int ancho)
{
    auto *label = new QLabel(texto, padre);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, y, ancho, 22);
    label->setBuddy(control);
    return label;
}

// Creates an optional lookup, so an empty key is accepted by the control itself and any obligation
// is checked later in wizardBeforeMove. A null table is passed on as it is: the transfer wizard
// detects it there through lookupDataset().
VelaKeyLookup *wizCosLookup(const char *nombre, VelaLookupDataSet *tabla, QWidget *padre, int x, int y)
{
    auto *lookup = new VelaKeyLookup(padre);
    lookup->setObjectName(QString::fromLatin1(nombre));
    lookup->setOpcional(true);
    lookup->setLookupDataset(tabla);
    lookup->setGeometry(x, y, 300, 22);
    return lookup;
}

QLineEdit *wizCosTexto(const char *nombre, QWidget *padre, int x, int y)
{
    auto *edit = new QLineEdit(padre);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setMaxLength(kCosLargoTexto);
    edit->setGeometry(x, y, 250, 22);
    return edit;
}

// First date offered by both transfer wizards: the start of the active payroll period, or a
// default DateTime when the context has no client.
DateTime wizCosInicioPeriodo(const ContextoWizardNomina &contexto)
{
    return contexto.cliente != nullptr ? contexto.cliente->getDatosPeriodoActivo().inicio : DateTime();
}

// Date as the summary shows it, with the month as letters; a blank date gives an empty text
// instead of a formatted null value.
QString wizCosFecha(const VelaFecha *fecha)
{
    return fecha->isNull() ? QString() : formatDateTime(QStringLiteral("dd/mmm/yy"), fecha->value());
}

// Opens the lookup's table when the wizard is shown, not when it is built. A lookup without a
// table is skipped, which happens when the company has no cost level.
void wizCosConecta(VelaKeyLookup *lookup)
{
    if (VelaLookupDataSet *tabla = lookup->lookupDataset()) {
        tabla->conectar();
    }
}

// Fits a column to its contents but never below the given width. With a minimum of 75, contents
// needing 40 leave the column at 75 and contents needing 120 leave it at 120. The field name is
// compared without regard to case, and a field that is not in the grid changes nothing.
void wizCosAnchoMinimo(BaseGridSelect &grid, const char *campo, int ancho)
{
    VelaGrid *tabla = grid.grid();
    for (int c = 0; c < tabla->model()->columnCount(); ++c) {
        const Field *f = tabla->tableModel()->fieldAt(c);
        if (f != nullptr && f->fieldName().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) {
            // The fit must come first: the next line reads the resulting width and compares it
            // with the minimum.
            tabla->resizeColumnToContents(c);
            tabla->setColumnWidth(c, std::max(ancho, tabla->columnWidth(c)));
        }
    }
}

// Makes a numeric field show the text of a fixed list while its stored value stays a number. A
// data set without the field is left alone.
void wizCosListaFija(ClientDataSet &ds, const char *campo, ListasFijas lista)
{
    if (Field *f = ds.findField(QLatin1String(campo))) {
        // The list identifier is captured by value because the handler runs long after this
        // function has returned.
        f->events().onGetText = [lista](const Field &valor, bool) {
            return obtieneElemento(lista, valor.asInteger());
        };
    }
}

// "key: description", the key alone when the description is blank; vacio for an empty key.
QString wizCosClave(const VelaKeyLookup *lookup, const QString &vacio)
{
    const QString llave = lookup->llave().trimmed();
    if (llave.isEmpty() && !vacio.isEmpty()) {
        return vacio;
    }
    const QString descripcion = lookup->descripcion().trimmed();
    return descripcion.isEmpty() ? llave : llave + QStringLiteral(": ") + descripcion;
}

} // namespace

// ---- The grids ----

NomTransferenciasCosteoGridSelect::NomTransferenciasCosteoGridSelect(const QString &nombreCosteo,
                                                                     QWidget *parent)
    : BaseGridSelect(parent)
    , m_nombreCosteo(nombreCosteo)
{
    setObjectName(QStringLiteral("NomTransferenciasCosteoGridSelect"));
    setWindowTitle(QString::fromUtf8(kCosSeleccione));
}

// Chooses the visible columns before the base event and sets the minimum width after it, so that
// the width given here is the last one applied. The last header is composed from the company's
// name for the cost level: "Área" would give "Área Origen".
void NomTransferenciasCosteoGridSelect::showEvent(QShowEvent *event)
{
    grid()->muestraSoloColumnas({{QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
                                 {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre Completo")},
                                 {QStringLiteral("CC_CODIGO"), m_nombreCosteo + QStringLiteral(" Origen")}});
    BaseGridSelect::showEvent(event);
    wizCosAnchoMinimo(*this, "CB_CODIGO", 75);
}

NomCancelaTransferenciasCosteoGridSelect::NomCancelaTransferenciasCosteoGridSelect(
    VelaLookupDataSet *motivos, VelaLookupDataSet *usuarios, QWidget *parent)
    : BaseGridSelect(parent)
    , m_motivos(motivos)
    , m_usuarios(usuarios)
{
    setObjectName(QStringLiteral("NomCancelaTransferenciasCosteoGridSelect"));
    setWindowTitle(QString::fromUtf8(kCosSeleccione));
}

// Installs the text handlers before the columns are chosen and sized, so the fitted widths are
// measured on the translated texts and not on the stored codes. Without a data set the handlers
// are skipped and the columns are still set.
void NomCancelaTransferenciasCosteoGridSelect::showEvent(QShowEvent *event)
{
    if (ClientDataSet *ds = dataset()) {
        wizCosListaFija(*ds, "TR_TIPO", ListasFijas::lfTipoHoraTransferenciaCosteo);
        wizCosListaFija(*ds, "TR_STATUS", ListasFijas::lfStatusTransCosteo);
        textosMotivoTransferencia(ds->findField(QStringLiteral("TR_MOTIVO")), m_motivos);
        // Both the user who made the transfer and the one who received it are codes of the same
        // users table, so the two fields share one lookup.
        textosUsuarioCosteo(ds->findField(QStringLiteral("US_CODIGO")), m_usuarios);
        textosUsuarioCosteo(ds->findField(QStringLiteral("TR_APRUEBA")), m_usuarios);
    }
    grid()->muestraSoloColumnas({
        {QStringLiteral("CB_CODIGO"), QStringLiteral("Empleado")},
        {QStringLiteral("PRETTYNAME"), QStringLiteral("Nombre Completo")},
        {QStringLiteral("CC_ORIGEN"), QStringLiteral("Origen")},
        {QStringLiteral("CC_DESTINO"), QStringLiteral("Destino")},
        {QStringLiteral("TR_HORAS"), QStringLiteral("Horas")},
        {QStringLiteral("TR_TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("TR_MOTIVO"), QStringLiteral("Motivo")},
        {QStringLiteral("TR_STATUS"), QStringLiteral("Status")},
        {QStringLiteral("US_CODIGO"), QString::fromUtf8("Transfirió")},
        {QStringLiteral("TR_APRUEBA"), QString::fromUtf8("Recibió")},
        {QStringLiteral("TR_GLOBAL"), QString::fromUtf8("¿Global?")},
        {QStringLiteral("TR_TEXTO"), QStringLiteral("Observaciones")},
        {QStringLiteral("TR_TXT_APR"), QStringLiteral("Comentarios")},
    });
    // The minimum widths below depend on the columns chosen above and follow the base event, so
    // nothing in that event can undo them.
    BaseGridSelect::showEvent(event);
    wizCosAnchoMinimo(*this, "CB_CODIGO", 75);
    wizCosAnchoMinimo(*this, "TR_MOTIVO", 60);
    wizCosAnchoMinimo(*this, "US_CODIGO", 70);
    wizCosAnchoMinimo(*this, "TR_APRUEBA", 65);
}

// ---- Transferencias ----

WizNomTransferenciasCosteo::WizNomTransferenciasCosteo(const ContextoWizardsCosteo &contexto, QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomTransferenciasCosteo"));
    const QString nombre = m_contexto.nombreCosteo;
    setWindowTitle(QStringLiteral("Transferencias de Empleados por ") + nombre);
    setProperty("ayuda", kTraAyuda);
    setArrancador("TransferenciasCosteo");
    setEncabezado(paginaParametros(), QString::fromUtf8(kTraTitulo), QString::fromUtf8(kTraDescripcion));
    // Asked with false, the cost table may come back null and the wizard is still built;
    // wizardBeforeMove then refuses to go forward. The destination and original lookups share this
    // one table.
    VelaLookupDataSet *tabla = m_contexto.tablaCosteo ? m_contexto.tablaCosteo(false) : nullptr;

    auto *grupo = new QGroupBox(QString::fromUtf8(" Datos de la Transferencia "), paginaParametros());
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(8, 4, 490, 250);
    m_fecha = new VelaFecha(grupo);
    m_fecha->setObjectName(QStringLiteral("AU_FECHA"));
    m_fecha->setGeometry(132, 24, 110, 22);
    wizCosEtiqueta(QStringLiteral("Fecha Inicial:"), m_fecha, grupo, 4, 24, 124);
    m_horas = new VelaNumero(grupo);
    m_horas->setObjectName(QStringLiteral("TR_HORAS"));
    m_horas->setMascaraNumerica(MascaraNumerica::mnHoras);
    m_horas->setGeometry(132, 54, 70, 22);
    wizCosEtiqueta(QStringLiteral("Horas:"), m_horas, grupo, 4, 54, 124);
    m_destino = wizCosLookup("CC_DESTINO", tabla, grupo, 132, 84);
    wizCosEtiqueta(QStringLiteral("Transferir hacia:"), m_destino, grupo, 4, 84, 124);
    m_motivo = wizCosLookup("TR_MOTIVO", m_contexto.motivos, grupo, 132, 114);
    wizCosEtiqueta(QStringLiteral("Motivo:"), m_motivo, grupo, 4, 114, 124);
    m_observa = wizCosTexto("TR_TEXTO", grupo, 132, 144);
    wizCosEtiqueta(QStringLiteral("Observaciones:"), m_observa, grupo, 4, 144, 124);
    m_tipo = new QComboBox(grupo);
    m_tipo->setObjectName(QStringLiteral("TR_TIPO"));
    QStringList tipos;
    llenaListaFija(ListasFijas::lfTipoHoraTransferenciaCosteo, tipos);
    m_tipo->addItems(tipos);
    m_tipo->setGeometry(132, 174, 140, 22);
    wizCosEtiqueta(QStringLiteral("Tipo:"), m_tipo, grupo, 4, 174, 124);
    m_soloUna = new QCheckBox(
        QStringLiteral("Validar que no exista transferencia anterior a mismo(a) ") + nombre, grupo);
    m_soloUna->setObjectName(QStringLiteral("cbDuplicados"));
    m_soloUna->setGeometry(20, 208, 460, 22);
    // The check for an earlier transfer is on from the start, so the user has to turn it off on
    // purpose; it travels as SoloUnaTransferencia.
    m_soloUna->setChecked(true);

    // The original level sits on the filters page, not with the transfer's data, because it
    // narrows which employees are taken. The next line reduces the helper's standard width of 300
    // to 264.
    m_original = wizCosLookup("CC_Original", tabla, paginaFiltros(), 184, 272);
    m_original->setGeometry(184, 272, 264, 22);
    wizCosEtiqueta(nombre + QStringLiteral(" Original:"), m_original, paginaFiltros(), 2, 272, 178);

    m_fecha->setValue(wizCosInicioPeriodo(contexto.proceso));
    // Zero hours is the value that wizardBeforeMove rejects, so the user must enter a figure
    // before leaving the parameters page.
    m_horas->setValue(0);
    setParametrosControl(m_fecha);
}

// Connecting the destination's table also serves the original level's lookup, since both were
// given the same data set. The warning is written after the base event so that this text is the
// one that stays.
void WizNomTransferenciasCosteo::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    wizCosConecta(m_motivo);
    wizCosConecta(m_destino);
    advertencia()->setText(QString::fromUtf8(kTraAdvertencia));
}

// Checks the parameters page on the way forward; going back, moves from other pages and moves
// already refused pass through untouched. The tests form one chain, so a single message appears at
// a time, and errorEnControl's result decides whether the move goes on.
void WizNomTransferenciasCosteo::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // This test comes first because without a cost table no destination can be chosen at all. The
    // error points to the exit button, as no field on the page could solve it.
    if (m_destino->lookupDataset() == nullptr) {
        canMove = errorEnControl(QString::fromUtf8(kCosSinNivel), salir());
    } else if (m_fecha->isNull()) {
        canMove = errorEnControl(QString::fromUtf8(kCosFechaVacia), m_fecha);
    } else if (m_horas->value() == 0) {
        canMove = errorEnControl(QString::fromUtf8(kCosHorasCero), m_horas);
    } else if (m_destino->llave().trimmed().isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kCosDestinoVacio).arg(m_contexto.nombreCosteo), m_destino);
    }
}

// Fills the process values and the summary from the same controls, after the base class has loaded
// its own. The keys are not the same in both transfer wizards: the date is FechaInicio here and
// FechaInicial in the deletion, so the blocks cannot be swapped.
void WizNomTransferenciasCosteo::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaInicio"), m_fecha->value());
    p.addFloat(QStringLiteral("Horas"), m_horas->value());
    p.addString(QStringLiteral("Motivo"), m_motivo->llave());
    p.addString(QStringLiteral("Observa"), m_observa->text());
    p.addString(QStringLiteral("CCDestino"), m_destino->llave());
    p.addString(QStringLiteral("CCOriginal"), m_original->llave());
    // The type goes as its position in the fixed list, starting at 0 for the first entry. The
    // deletion wizard shifts its own by one to make room for "Todas".
    p.addInteger(QStringLiteral("Tipo"), m_tipo->currentIndex());
    p.addBoolean(QStringLiteral("SoloUnaTransferencia"), m_soloUna->isChecked());
    // The right is asked for each time the parameters are loaded, and a context without the
    // callback sends false.
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                 m_contexto.puedeCambiarTarjeta && m_contexto.puedeCambiarTarjeta());
    const QString nombre = m_contexto.nombreCosteo;
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Fecha Inicial"), wizCosFecha(m_fecha));
    d.addString(QString::fromUtf8("Duración"),
                QStringLiteral(" %1 horas").arg(formatFloat(QString(), m_horas->value())));
    d.addString(nombre + QStringLiteral(" Destino"), wizCosClave(m_destino, QString()));
    d.addString(nombre + QStringLiteral(" Original "), wizCosClave(m_original, QString()));
    d.addString(QStringLiteral("Motivo"), wizCosClave(m_motivo, QString()));
    d.addString(QStringLiteral("Observaciones"), m_observa->text());
    d.addString(QStringLiteral("Tipo de Transferencia"), m_tipo->currentText());
    d.addString(QStringLiteral("Validar sin Transf. Anterior"),
                m_soloUna->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// Lets the user review the employees in a grid fed by the process module's data set. Without that
// module there is nothing to list and the result is false.
bool WizNomTransferenciasCosteo::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    const QString nombre = m_contexto.nombreCosteo;
    // The lambda builds the grid when muestraGridSelect asks for it. It captures a copy of the
    // name, so it does not depend on this wizard's members.
    return muestraGridSelect(
        contexto().procesos->cdsDataSet(),
        [nombre] { return std::make_unique<NomTransferenciasCosteoGridSelect>(nombre); }, true);
}

// ---- Eliminar Transferencias ----

WizNomCancelarTransferenciasCosteo::WizNomCancelarTransferenciasCosteo(const ContextoWizardsCosteo &contexto,
                                                                       QWidget *parent)
    : WizNomBasico(contexto.proceso, parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("WizNomCancelarTransferenciasCosteo"));
    setWindowTitle(QString::fromUtf8(kCanCaption));
    setProperty("ayuda", kCanAyuda);
    setArrancador("CancelaTransferenciaCosteo");
    setEncabezado(paginaParametros(), QString::fromUtf8(kCanCaption), QString::fromUtf8(kCanDescripcion));
    seleccionar()->setText(QString::fromUtf8(kCanVerificar));
    VelaLookupDataSet *tabla = m_contexto.tablaCosteo ? m_contexto.tablaCosteo(false) : nullptr;

    QWidget *pagina = paginaParametros();
    m_fecha = new VelaFecha(pagina);
    m_fecha->setObjectName(QStringLiteral("AU_FECHA"));
    m_fecha->setGeometry(184, 8, 110, 22);
    wizCosEtiqueta(QStringLiteral("Fecha:"), m_fecha, pagina, 2, 8, 178);
    m_destino = wizCosLookup("CC_DESTINO", tabla, pagina, 184, 36);
    wizCosEtiqueta(QStringLiteral("Transferido hacia:"), m_destino, pagina, 2, 36, 178);
    m_motivo = wizCosLookup("TR_MOTIVO", m_contexto.motivos, pagina, 184, 64);
    wizCosEtiqueta(QStringLiteral("Motivo:"), m_motivo, pagina, 2, 64, 178);
    m_observa = wizCosTexto("TR_TEXTO", pagina, 184, 92);
    wizCosEtiqueta(QStringLiteral("Observaciones/Comentarios:"), m_observa, pagina, 2, 92, 178);

    // The two radio groups need separate boxes: Qt makes radio buttons exclusive among those with
    // the same parent, so putting both sets in one widget would let a capture choice clear the
    // type choice.
    auto *tipo = new QGroupBox(QStringLiteral("Tipo:"), pagina);
    tipo->setObjectName(QStringLiteral("TR_TIPO"));
    tipo->setGeometry(20, 122, 336, 48);
    // Buttons are placed every 106 pixels, at 12, 118 and 224; the last one ends at 328, inside
    // the box's width of 336.
    int x = 12;
    for (const char *texto : {"Todas", "Ordinarias", "Extras"}) {
        auto *rb = new QRadioButton(QString::fromLatin1(texto), tipo);
        rb->setGeometry(x, 20, 104, 22);
        // The order of insertion is the code that is sent: indiceTipo returns the position in this
        // vector, with 0 for "Todas". Reordering the texts would change the meaning of the
        // parameter.
        m_tipos.push_back(rb);
        x += 106;
    }
    m_tipos.front()->setChecked(true);

    m_status = new QComboBox(pagina);
    m_status->setObjectName(QStringLiteral("TR_STATUS"));
    for (const QString &entrada : entradasStatus()) {
        // Keeps what follows the first equals sign, so "0=Todas" shows as "Todas". The number is
        // not stored in the combo: the entries are added in ascending order, which makes the
        // current index equal to it.
        m_status->addItem(entrada.mid(entrada.indexOf(u'=') + 1));
    }
    m_status->setGeometry(184, 178, 150, 22);
    wizCosEtiqueta(QStringLiteral("Status:"), m_status, pagina, 2, 178, 178);

    auto *captura = new QGroupBox(QStringLiteral("Captura:"), pagina);
    captura->setObjectName(QStringLiteral("TR_GLOBAL"));
    captura->setGeometry(20, 206, 336, 48);
    x = 12;
    for (const char *texto : {"Todas", "Individuales", "Globales"}) {
        auto *rb = new QRadioButton(QString::fromLatin1(texto), captura);
        rb->setGeometry(x, 20, 104, 22);
        m_capturas.push_back(rb);
        x += 106;
    }
    m_capturas.front()->setChecked(true);

    // Shares the destination's table but lives on the filters page, and it is the control that
    // receives the error when no filter was given.
    m_origen = wizCosLookup("CC_ORIGEN", tabla, paginaFiltros(), 184, 272);
    m_origen->setGeometry(184, 272, 264, 22);
    wizCosEtiqueta(QStringLiteral("Transferido desde:"), m_origen, paginaFiltros(), 2, 272, 178);

    m_fecha->setValue(wizCosInicioPeriodo(contexto.proceso));
    setParametrosControl(m_fecha);
}

// Builds the status entries as "number=text", with 0 reserved for all of them and the fixed list
// moved up by one: its element 0 becomes "1=..." and its element 1 becomes "2=...".
// cargaParametros undoes the shift when it describes the choice.
QStringList WizNomCancelarTransferenciasCosteo::entradasStatus()
{
    QStringList textos;
    llenaListaFija(ListasFijas::lfStatusTransCosteo, textos);
    QStringList entradas{QStringLiteral("0=Todas")};
    for (int i = 0; i < textos.size(); ++i) {
        entradas << QStringLiteral("%1=%2").arg(i + 1).arg(textos.at(i));
    }
    return entradas;
}

void WizNomCancelarTransferenciasCosteo::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    wizCosConecta(m_motivo);
    wizCosConecta(m_destino);
    wizCosConecta(m_origen);
    advertencia()->setText(QString::fromUtf8(kCanAdvertencia));
}

// Position of the checked type button, which is also the value sent. With none checked it gives 0,
// the same as "Todas".
int WizNomCancelarTransferenciasCosteo::indiceTipo() const
{
    for (std::size_t i = 0; i < m_tipos.size(); ++i) {
        if (m_tipos.at(i)->isChecked()) {
            return int(i);
        }
    }
    return 0;
}

// Position of the checked capture button, used as an index into the two three-entry tables of
// cargaParametros; a fourth button would need a new entry in both.
int WizNomCancelarTransferenciasCosteo::indiceCaptura() const
{
    for (std::size_t i = 0; i < m_capturas.size(); ++i) {
        if (m_capturas.at(i)->isChecked()) {
            return int(i);
        }
    }
    return 0;
}

// Checks on leaving the filters page, later than the transfer wizard does, because the original
// level and the employee filters are entered there. One criterion on either page is enough to
// continue, and the starting date already counts as one while it is left in place.
void WizNomCancelarTransferenciasCosteo::wizardBeforeMove(int &, bool &canMove)
{
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaFiltros()) {
        return;
    }
    // The range and the list count only while chosen: their edits keep a text otherwise.
    const bool sinFiltros =
        m_fecha->isNull() && m_destino->llave().trimmed().isEmpty() &&
        m_origen->llave().trimmed().isEmpty() && m_motivo->llave().trimmed().isEmpty() &&
        m_observa->text().trimmed().isEmpty() && indiceTipo() == 0 && m_status->currentIndex() == 0 &&
        indiceCaptura() == 0 && filtroRangoLista().trimmed().isEmpty() &&
        sFiltro()->toPlainText().trimmed().isEmpty() && eCondicion()->llave().trimmed().isEmpty();
    // Reached with true only when the date and the keys are blank, the type, status and capture
    // are at position 0, and the range, formula and condition are empty. A new filter control must
    // be added to this expression, or a user who fills in just that one would be stopped.
    if (sinFiltros) {
        canMove = errorEnControl(QString::fromUtf8(kCosSinFiltros), m_origen);
    }
}

void WizNomCancelarTransferenciasCosteo::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaInicial"), m_fecha->value());
    p.addString(QStringLiteral("CCDestino"), m_destino->llave());
    p.addString(QStringLiteral("CCOriginal"), m_origen->llave());
    p.addString(QStringLiteral("Motivo"), m_motivo->llave());
    p.addString(QStringLiteral("Observa"), m_observa->text());
    p.addInteger(QStringLiteral("Tipo"), indiceTipo());
    p.addInteger(QStringLiteral("Status"), m_status->currentIndex());
    static const char *const kCapturas[] = {"", "N", "S"};
    // The capture goes as a letter and not as its position: "Individuales" at 1 sends "N" and
    // "Globales" at 2 sends "S", the answer to whether the transfer was a global one.
    p.addString(QStringLiteral("Captura"), QString::fromLatin1(kCapturas[indiceCaptura()]));
    p.addBoolean(QStringLiteral("PuedeCambiarTarjeta"),
                 m_contexto.puedeCambiarTarjeta && m_contexto.puedeCambiarTarjeta());
    const QString todos = QStringLiteral("Todos");
    const QString nombre = m_contexto.nombreCosteo;
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Fecha"), wizCosFecha(m_fecha));
    d.addString(nombre + QStringLiteral(" Original "), wizCosClave(m_origen, todos));
    d.addString(nombre + QStringLiteral(" Destino"), wizCosClave(m_destino, todos));
    d.addString(QStringLiteral("Motivo"), wizCosClave(m_motivo, todos));
    const int tipo = indiceTipo();
    d.addString(QStringLiteral("Tipo"),
                tipo == 0 ? todos : obtieneElemento(ListasFijas::lfTipoHoraTransferenciaCosteo, tipo - 1));
    // Same shift as the type: combo position 1 is sent as 1 and described with element 0 of the
    // status list.
    const int status = m_status->currentIndex();
    d.addString(QStringLiteral("Status"),
                status == 0 ? todos : obtieneElemento(ListasFijas::lfStatusTransCosteo, status - 1));
    static const char *const kTextosCaptura[] = {"Todos", "Individuales", "Globales"};
    d.addString(QStringLiteral("Captura"), QString::fromLatin1(kTextosCaptura[indiceCaptura()]));
    const QString observa = m_observa->text().trimmed();
    d.addString(QStringLiteral("Observaciones/Comentarios"), observa.isEmpty() ? todos : observa);
}

// Same review step as in the transfer wizard, with the grid that shows transfers instead of
// employees. The two lookups are copied into local pointers so the lambda captures them and not
// the wizard.
bool WizNomCancelarTransferenciasCosteo::verificar()
{
    if (contexto().procesos == nullptr) {
        return false;
    }
    VelaLookupDataSet *motivos = m_contexto.motivos;
    VelaLookupDataSet *usuarios = m_contexto.usuarios;
    return muestraGridSelect(
        contexto().procesos->cdsDataSet(),
        [motivos, usuarios] {
            return std::make_unique<NomCancelaTransferenciasCosteoGridSelect>(motivos, usuarios);
        },
        true);
}

// ---- Cálculo de Costeo ----

WizNomCalculaCosteo::WizNomCalculaCosteo(const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomCalculaCosteo"));
    setWindowTitle(QString::fromUtf8(kCalCaption));
    setProperty("ayuda", kCalAyuda);
    setArrancador("CalculaCosteo");
    setEncabezado(paginaParametros(), QString::fromUtf8(kCalTitulo), QString::fromUtf8(kCalDescripcion));
    quitaPaginaFiltros();
}

void WizNomCalculaCosteo::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kCalAdvertencia));
}

// ---- The factory ----

const std::vector<int> &procesosWizardsCosteo()
{
    static const std::vector<int> procesos = {167, 168, 169};
    return procesos;
}

// Runs the wizard for one process and returns muestraWizard's result. The wizard lives only for
// this call: the unique_ptr frees it on return and also if an error is thrown while it is showing.
bool muestraWizardCosteo(int proceso, const ContextoWizardsCosteo &contexto)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case 167:
    case 169:
        // A company without a cost level cannot record or choose transfers: the error is raised
        // here, before the wizard opens.
        if (contexto.tablaCosteo) {
            contexto.tablaCosteo(true);
        }
        if (proceso == 167) {
            wizard = std::make_unique<WizNomTransferenciasCosteo>(contexto);
        } else {
            wizard = std::make_unique<WizNomCancelarTransferenciasCosteo>(contexto);
        }
        break;
    case 168:
        // The calculation takes just the general payroll context and skips the cost level test,
        // since its wizard has no cost lookup to fill.
        wizard = std::make_unique<WizNomCalculaCosteo>(contexto.proceso);
        break;
    default:
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de costeo").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo

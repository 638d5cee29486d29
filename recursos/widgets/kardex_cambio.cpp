/*
 * Edits a salary movement, with the daily salary either typed by hand or taken from the tabulator
 * of the classification. The two list boxes hold the fixed perceptions; their items carry indexes
 * into m_objetos, so the lists and that vector must be rebuilt together. Ticking CB_AUTOSAL leads
 * through sincronizaTabulador to asignaTabulador, which replaces the chosen list and the salary,
 * while habilitaSalario opens the controls of the mode in force. Changes to the perceptions zero
 * the integration figures through invalidaFactor. On save, escribirCambios leaves the chosen codes
 * in the module's state before the base writes the row.
 */
#include "recursos/widgets/kardex_cambio.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/tipos_kardex.h"
#include "recursos/widgets/controles_edicion.h"
#include "recursos/widgets/datos_per.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kCambioCaption = "Cambio de Salario";
const char *const kCambioPagina = "Salario";
const char *const kCambioSemanal = "Salario Semanal:";
// Starts with "=" because it is appended straight to a code: the result keeps the
// "code=description" form that the list readers split on.
const char *const kCambioYaNoExiste = "=< Ya no Existe >";
const char *const kCambioSinClasificacion =
    "Para Definir Salario X Tabulador, se debe Asignar la Clasificación\r\nRevise sus Datos de Contratación";
const char *const kCambioSinGravado =
    " La Parte Gravada no ha sido Calculada, al Guardar el Registro se Calculará";
const char *const kCambioFormatoSemanal = "#,0.00";
const char *const kCambioRecalculo = "Forzar Recalculo de Salario Integrado";
const char *const kCambioDetalle = "Consultar Detalle de Percepciones";

QString cambioTextoEntrada(const QListWidgetItem *item)
{
    return item == nullptr ? QString() : item->text();
}

} // namespace

KardexCambio::KardexCambio(DmRecursos &dm, QWidget *parent)
    : KardexCambio(dm, kCambioCaption, kAyuda, parent)
{
    setObjectName(QStringLiteral("KardexCambio"));
}

// For dialogs that extend this one: they give their own caption and help context, while the first
// page keeps the title "Salario".
KardexCambio::KardexCambio(DmRecursos &dm, const char *caption, int ayuda, QWidget *parent)
    : KardexBase(dm, caption, kCambioPagina, ayuda, parent)
{
    construye();
}

// Deletes the detail dialog if muestraDetalle ever created it; deleting a null pointer does
// nothing.
KardexCambio::~KardexCambio()
{
    delete m_datosPer.data();
}

void KardexCambio::construye()
{
    QWidget *p = paginaGeneral();
    m_autoSal = control<CheckTabla>("CB_AUTOSAL");
    renglon("Salario por &Tabulador:", m_autoSal);
    m_rango = control<VelaDBNumero>("CB_RANGO_S");
    m_rango->setMascaraNumerica(MascaraNumerica::mnTasa);
    m_rangoLbl = renglon("&Rango Salarial:", m_rango);
    m_salario = control<VelaDBNumero>("CB_SALARIO");
    m_salario->setMascaraNumerica(MascaraNumerica::mnPesos);
    m_salarioLbl = renglon("Salario &Diario:", m_salario);
    m_semanal = new QLabel(p);
    m_semanal->setObjectName(QStringLiteral("CB_SAL_SEM"));
    m_semanal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formaGeneral()->addRow(QString::fromUtf8(kCambioSemanal), m_semanal);
    auto *perVar = control<VelaDBNumero>("CB_PER_VAR");
    perVar->setMascaraNumerica(MascaraNumerica::mnPesos);
    renglon("Promedio de &Variables:", perVar);
    auto *zona = control<VelaDBKeyCombo>("CB_ZONA_GE");
    listaZonasGeograficas(zona);
    renglon("&Zona Geográfica:", zona);
    renglon("Aviso a &IMSS:", control<VelaDBFecha>("CB_FECHA_2"));
    m_tablaSS = control<VelaDBKeyLookup>("CB_TABLASS");
    // Shown but locked in this dialog. A subclass that lets the user choose the benefits table has
    // to enable it again.
    m_tablaSS->setEnabled(false);
    renglon("Tabla de &Prestaciones:", m_tablaSS);
    for (const auto &[campo, etiqueta] :
         std::initializer_list<std::pair<const char *, const char *>>{{"CB_FAC_INT", "Factor Integración:"},
                                                                      {"CB_PRE_INT", "Pre-Integrado:"},
                                                                      {"CB_TOT_GRA", "Gravado de Fijas:"},
                                                                      {"CB_SAL_INT", "Salario Integrado:"},
                                                                      {"CB_OTRAS_P", "Percepciones Fijas:"},
                                                                      {"CB_SAL_TOT", "Salario Total:"}}) {
        renglon(etiqueta, control<VelaDBTextBox>(campo));
    }
    m_recalculo = new QPushButton(QString::fromUtf8(kCambioRecalculo), p);
    m_recalculo->setObjectName(QStringLiteral("btnRecalculo"));
    formaGeneral()->addRow(QString(), m_recalculo);
    // The range controls are created and bound in either case and merely hidden when nordlake() is
    // false, so the rest of the code can use m_rango and m_rangoLbl without a null check.
    const bool conRango = nordlake();
    m_rango->setVisible(conRango);
    m_rangoLbl->setVisible(conRango);

    m_paginaPercepciones = new QWidget(paginas());
    m_paginaPercepciones->setObjectName(QStringLiteral("PercepcionesFijas"));
    auto *rejilla = new QGridLayout(m_paginaPercepciones);
    m_disponibles = new VelaSmartListBox(m_paginaPercepciones);
    m_disponibles->setObjectName(QStringLiteral("Disponibles"));
    m_escogidos = new VelaSmartListBox(m_paginaPercepciones);
    m_escogidos->setObjectName(QStringLiteral("Escogidos"));
    m_listas = new VelaSmartLists(m_paginaPercepciones);
    // An item moves between the lists instead of being duplicated, and its object goes along. That
    // object is the index into m_objetos, which escogidas and muestraDetalle read after the move.
    m_listas->borrarAlCopiar = true;
    m_listas->copiarObjetos = true;
    m_listas->setListas(m_disponibles, m_escogidos);
    auto *botones = new QVBoxLayout();
    botones->addStretch(1);
    const std::pair<BotonSmartLists, const char *> tipos[] = {{BotonSmartLists::bsEscoger, "Escoger"},
                                                              {BotonSmartLists::bsRechazar, "Rechazar"},
                                                              {BotonSmartLists::bsSubir, "Subir"},
                                                              {BotonSmartLists::bsBajar, "Bajar"}};
    for (const auto &[tipo, nombre] : tipos) {
        auto *b = new VelaSmartListsButton(m_paginaPercepciones);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setTipo(tipo);
        b->setSmartLists(m_listas);
        botones->addWidget(b);
        m_botonesListas.push_back(b);
    }
    botones->addStretch(1);
    rejilla->addWidget(new QLabel(QStringLiteral("Percepciones Disponibles:"), m_paginaPercepciones), 0, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Percepciones  Seleccionadas:"), m_paginaPercepciones), 0,
                       2);
    rejilla->addWidget(m_disponibles, 1, 0);
    rejilla->addLayout(botones, 1, 1);
    rejilla->addWidget(m_escogidos, 1, 2);
    m_detalle = new QPushButton(QString::fromUtf8(kCambioDetalle), m_paginaPercepciones);
    m_detalle->setObjectName(QStringLiteral("SBMas"));
    rejilla->addWidget(m_detalle, 2, 2);
    // The base has already added its pages, so the position counts: inserting at 1, 2 and 3 puts
    // these pages after "Salario" (0) and pushes "Observaciones" to 4 and "Bitácora" to 5.
    paginas()->insertTab(1, m_paginaPercepciones, QStringLiteral("Percepciones Fijas"));

    m_paginaAnteriores = new QWidget(paginas());
    m_paginaAnteriores->setObjectName(QStringLiteral("Anteriores"));
    auto *anteriores = new QFormLayout(m_paginaAnteriores);
    for (const auto &[campo, etiqueta] :
         std::initializer_list<std::pair<const char *, const char *>>{{"CB_OLD_SAL", "Salario Anterior:"},
                                                                      {"CB_FEC_REV", "Fecha:"},
                                                                      {"CB_OLD_INT", "Integrado Anterior:"},
                                                                      {"CB_FEC_INT", "Fecha Integrado:"}}) {
        agregaRenglon(anteriores, etiqueta, control<VelaDBTextBox>(campo, m_paginaAnteriores));
    }
    paginas()->insertTab(2, m_paginaAnteriores, QStringLiteral("Anteriores"));

    auto *idse = new QWidget(paginas());
    idse->setObjectName(QStringLiteral("MovimientoIDSE"));
    auto *idseLayout = new QVBoxLayout(idse);
    auto *grupo = new QGroupBox(QString::fromUtf8(" Validación IDSE "), idse);
    auto *formaIdse = new QFormLayout(grupo);
    agregaRenglon(formaIdse, "Fecha de Transacción:", control<VelaDBFecha>("CB_FEC_IDS", grupo));
    agregaRenglon(formaIdse, "Número de Lote:", control<VelaDBEdit>("CB_LOT_IDS", grupo));
    idseLayout->addWidget(grupo);
    idseLayout->addStretch(1);
    paginas()->insertTab(3, idse, QStringLiteral("Movimiento IDSE"));

    // Reordering counts as a change just like choosing or rejecting, because the codes are saved
    // in list order.
    const auto cambio = [this](QVariant &, const QString &) { invalidaFactor(); };
    m_listas->alEscoger = cambio;
    m_listas->alRechazar = cambio;
    m_listas->alSubir = cambio;
    m_listas->alBajar = cambio;
    // The detail button depends on the chosen list having items, so the controls are looked at
    // again on a selection.
    m_listas->alSeleccionar = [this](QVariant &, const QString &) { habilitaSalario(); };
    connect(m_autoSal, &QCheckBox::clicked, this, &KardexCambio::autoSalClick);
    connect(m_recalculo, &QPushButton::clicked, this, &KardexCambio::invalidaFactor);
    connect(m_detalle, &QPushButton::clicked, this, &KardexCambio::muestraDetalle);
    // A null field stands for a change of the whole row, which refreshes the weekly figure. The
    // range reacts to its own field alone, so a whole-row notice does not recalculate the salary
    // of a stored movement.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("CB_SALARIO")) {
            muestraSemanal();
        }
        if (campo != nullptr && campo->fieldName() == QLatin1String("CB_RANGO_S")) {
            rangoSalida();
        }
    });
    connect(dataSource(), &DataSource::stateChanged, this, [this] { habilitaSalario(); });
    resize(660, 500);
}

bool KardexCambio::nordlake() const
{
    const ContextoRecursos &c = dm().contexto();
    return c.nordlake && c.nordlake();
}

// The tabulator code asks for the classification through this virtual and not through the field,
// so a subclass can answer with a value that is not yet posted.
QString KardexCambio::clasificacionKardex() const
{
    return texto("CB_CLASIFI");
}

// Runs with the row open but the controls not yet bound. cdsKar_Fija is refreshed before
// llenaListas, which reads it, and the range is noted so that a later notice with the same value
// leaves the salary alone.
void KardexCambio::conectaMovimiento()
{
    m_tablaSS->setLookupDataset(lookup("cdsSSocial"));
    // Called for its effect of connecting the perceptions catalog; the returned pointer is not
    // needed.
    lookup("cdsOtrasPer");
    dm().cdsKar_Fija().refrescar();
    const Field *rango = kardex().findField(QStringLiteral("CB_RANGO_S"));
    m_rangoSal = rango == nullptr ? Currency() : rango->asCurrency();
    const Field *salario = kardex().findField(QStringLiteral("CB_SALARIO"));
    // The salary as the dialog opened on it. escribirCambios compares the new one with this, so it
    // must be taken before the user can type.
    m_oldSalario = salario == nullptr ? Currency() : salario->asCurrency();
    muestraSemanal();
    llenaListas();
}

// Whether the row may be edited can differ from one showing to the next, so the enabled state is
// worked out here and not at construction.
void KardexCambio::showEvent(QShowEvent *event)
{
    KardexBase::showEvent(event);
    m_recalculo->setEnabled(dataSource()->autoEdit());
    habilitaSalario();
}

// The available list goes first: llenaSeleccion takes its texts out of it, and llenaDisponibles
// empties m_objetos, which would leave the indexes of an already filled chosen list pointing at
// nothing.
void KardexCambio::llenaListas()
{
    llenaDisponibles();
    llenaSeleccion();
    m_listas->refrescar();
}

// Items keep an index and not a pointer because the vector may move its elements as it grows. With
// three catalog perceptions at 0 to 2, the first chosen one gets 3. The indexes hold until
// llenaDisponibles clears the vector.
int KardexCambio::agregaObjeto(const OtrasPer &per)
{
    m_objetos.push_back(per);
    return int(m_objetos.size()) - 1;
}

void KardexCambio::llenaDisponibles()
{
    // The chosen list is filled again after this one: the perceptions of both start anew.
    m_disponibles->clear();
    m_objetos.clear();
    std::vector<OtrasPer> catalogo;
    dm().kardex().llenaOtrasPer(catalogo);
    for (const OtrasPer &per : catalogo) {
        m_disponibles->agrega(per.codigo + u'=' + per.descripcion, agregaObjeto(per));
    }
}

// Removes the entry from the available list and returns its text, so a code is not in both lists.
// The "=" in the prefix keeps code "1" from matching "10=...". A code missing from the catalog,
// say "7", comes back as "7=< Ya no Existe >". takeItem hands over the item, hence the delete.
QString KardexCambio::tomaDisponible(const QString &codigo)
{
    const QString prefijo = codigo + u'=';
    for (int i = 0; i < m_disponibles->count(); ++i) {
        if (m_disponibles->item(i)->text().startsWith(prefijo)) {
            QListWidgetItem *item = m_disponibles->takeItem(i);
            const QString texto = item->text();
            delete item;
            return texto;
        }
    }
    return codigo + QString::fromUtf8(kCambioYaNoExiste);
}

// Accepts rows of the movement's own type, of a hire or of a salary change. The first row of a
// code wins; without that check a repeated code would find its entry already taken and be listed
// again as no longer existing. The cursor is left on the first row.
void KardexCambio::llenaSeleccion()
{
    m_escogidos->clear();
    VelaClientDataSet &fijas = dm().cdsKar_Fija();
    if (!fijas.isActive()) {
        return;
    }
    const QString tipo = texto("CB_TIPO");
    QStringList tomados;
    fijas.first();
    while (!fijas.eof()) {
        const QString tipoFila = fijas.field(QStringLiteral("CB_TIPO")).asString();
        const QString codigo = fijas.field(QStringLiteral("KF_CODIGO")).asString();
        if ((tipoFila == tipo || tipoFila == QLatin1String(kKardexAlta) ||
             tipoFila == QLatin1String(kKardexCambio)) &&
            !tomados.contains(codigo)) {
            tomados.append(codigo);
            OtrasPer per;
            per.codigo = codigo;
            per.monto = fijas.field(QStringLiteral("KF_MONTO")).asCurrency();
            per.gravado = fijas.field(QStringLiteral("KF_GRAVADO")).asCurrency();
            per.imss = IMSSOtrasPer(fijas.field(QStringLiteral("KF_IMSS")).asInteger());
            m_escogidos->agrega(tomaDisponible(codigo), agregaObjeto(per));
        }
        fijas.next();
    }
    fijas.first();
}

// Joins the codes in the order of the list: "12=..." followed by "05=..." gives "12,05". The text
// before the first "=" is taken, so a code must not contain that sign.
QString KardexCambio::codigosEscogidos() const
{
    QStringList codigos;
    for (int i = 0; i < m_escogidos->count(); ++i) {
        codigos.append(m_escogidos->item(i)->text().section(u'=', 0, 0));
    }
    return codigos.join(u',');
}

// An item whose index is absent or out of range still counts, as a perception with just its code
// filled in, so the result has as many entries as the list.
std::vector<OtrasPer> KardexCambio::escogidas() const
{
    std::vector<OtrasPer> lista;
    for (int i = 0; i < m_escogidos->count(); ++i) {
        const QVariant objeto = VelaSmartListBox::objeto(m_escogidos->item(i));
        const int indice = objeto.isValid() ? objeto.toInt() : -1;
        if (indice >= 0 && indice < int(m_objetos.size())) {
            lista.push_back(m_objetos[std::size_t(indice)]);
        } else {
            OtrasPer per;
            per.codigo = m_escogidos->item(i)->text().section(u'=', 0, 0);
            lista.push_back(per);
        }
    }
    return lista;
}

bool KardexCambio::editable() const
{
    return insertando() || dataSource()->autoEdit();
}

// The two ways of setting the salary exclude each other: with the tabulator ticked the range opens
// and the salary, lists and detail close; unticked, the reverse. The lists also need an editable
// row, and their buttons are hidden rather than greyed out.
void KardexCambio::habilitaSalario()
{
    const bool porTabulador = m_autoSal->isChecked();
    const bool salario = !porTabulador;
    m_salario->setEnabled(salario);
    m_salarioLbl->setEnabled(salario);
    const bool listas = salario && editable();
    m_disponibles->setEnabled(listas);
    m_escogidos->setEnabled(listas);
    for (QWidget *b : m_botonesListas) {
        b->setVisible(listas);
    }
    m_rango->setEnabled(porTabulador);
    m_rangoLbl->setEnabled(porTabulador);
    m_detalle->setEnabled(salario && m_escogidos->count() > 0);
}

// False means one thing: the tabulator is ticked on a row in edit but the classification is blank.
// Outside edit, or with the box unticked, there is nothing to do and the answer is true.
bool KardexCambio::sincronizaTabulador()
{
    if (!editando() || !m_autoSal->isChecked()) {
        return true;
    }
    if (clasificacionKardex().trimmed().isEmpty()) {
        return false;
    }
    asignaTabulador();
    return true;
}

// Rebuilds both lists before touching the salary, since llenaDisponibles drops the old indexes and
// the range calculation below reads the chosen list through escogidas. The row is put in edit
// first because field writes need it.
void KardexCambio::asignaTabulador()
{
    llenaDisponibles();
    std::vector<OtrasPer> tabulador;
    const Currency salario = dm().kardex().llenaListaTabulador(tabulador, clasificacionKardex());
    m_escogidos->clear();
    for (const OtrasPer &per : tabulador) {
        m_escogidos->agrega(tomaDisponible(per.codigo), agregaObjeto(per));
    }
    m_listas->refrescar();
    VelaClientDataSet &ds = kardex();
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(QStringLiteral("CB_SALARIO")).setAsCurrency(salario);
    invalidaFactor();
    if (nordlake()) {
        // Replaces the plain tabulator salary written above with the one adjusted to the range
        // shown. It starts from the same tabulator amount, not from the field.
        ds.field(QStringLiteral("CB_SALARIO"))
            .setAsCurrency(calculaRangoSalarial(rangoMostrado(), escogidas(), salario));
    }
}

// Listens to clicked and not to toggled, so the setChecked(false) below does not call it again.
// Without a classification the tick is undone in both the field and the box before the controls
// are enabled, which leaves the dialog in manual mode.
void KardexCambio::autoSalClick()
{
    if (!sincronizaTabulador()) {
        dsDialogoError(windowTitle(), QString::fromUtf8(kCambioSinClasificacion));
        VelaClientDataSet &ds = kardex();
        if (ds.isEditing()) {
            ds.field(QStringLiteral("CB_AUTOSAL")).setAsString(QStringLiteral("N"));
        }
        m_autoSal->setChecked(false);
    }
    if (nordlake()) {
        asignaRangoSalarial();
    }
    habilitaSalario();
}

// Unticking the tabulator puts the range back to 100. Ticking it on a new movement takes the range
// of the employee's data set; on an existing one the row's own range is written back. 100 also
// serves when the data set or the field is missing.
void KardexCambio::asignaRangoSalarial()
{
    if (!editando()) {
        return;
    }
    Currency rango = Currency::fromInt(100);
    if (m_autoSal->isChecked()) {
        const ContextoRecursos &c = dm().contexto();
        const VelaClientDataSet *emp = insertando() && c.cdsEmpleado ? c.cdsEmpleado() : &kardex();
        const Field *f = emp != nullptr ? emp->findField(QStringLiteral("CB_RANGO_S")) : nullptr;
        if (f != nullptr) {
            rango = f->asCurrency();
        }
    }
    kardex().field(QStringLiteral("CB_RANGO_S")).setAsCurrency(rango);
    // If the write above has already brought rangoSalida in through dataChanged, this call finds
    // the range equal to m_rangoSal and returns.
    rangoSalida();
}

// Recalculates from the classification's tabulator salary, not from the salary on screen, so
// adjustments do not pile up: going from 100 to 90 and back to 100 starts from the same amount
// both times. The new range is remembered even when the salary is typed by hand and nothing is
// recalculated.
void KardexCambio::rangoSalida()
{
    const Currency rango = rangoMostrado();
    if (rango == m_rangoSal) {
        return;
    }
    if (m_autoSal->isChecked() && editando()) {
        const Currency tabulador = dm().kardex().getSalClasifi(clasificacionKardex());
        kardex()
            .field(QStringLiteral("CB_SALARIO"))
            .setAsCurrency(calculaRangoSalarial(rango, escogidas(), tabulador));
    }
    m_rangoSal = rango;
}

Currency KardexCambio::rangoMostrado() const
{
    const VelaClientDataSet &ds = kardex();
    const Field *f = ds.isActive() ? ds.findField(QStringLiteral("CB_RANGO_S")) : nullptr;
    return f == nullptr ? Currency() : f->asCurrency();
}

// Zeroes the integration factor and the integrated salary so that figures from the earlier
// perceptions or salary do not stay on the row. It puts the row in edit if needed, so the
// recalculation button alone is enough to leave a change to save.
void KardexCambio::invalidaFactor()
{
    VelaClientDataSet &ds = kardex();
    if (!ds.isActive()) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    ds.field(QStringLiteral("CB_FAC_INT")).setAsFloat(0);
    ds.field(QStringLiteral("CB_SAL_INT")).setAsFloat(0);
}

// The weekly figure is for display and is not stored: a daily 250.50 shows 250.50 × 7 = 1753.50. A
// closed data set or a missing field shows zero.
void KardexCambio::muestraSemanal()
{
    const VelaClientDataSet &ds = kardex();
    const Field *salario = ds.isActive() ? ds.findField(QStringLiteral("CB_SALARIO")) : nullptr;
    const double diario = salario == nullptr ? 0.0 : salario->asCurrency().toDouble();
    m_semanal->setText(formatFloat(QString::fromLatin1(kCambioFormatoSemanal), diario * 7));
}

// Opens the detail of the current chosen perception. An item without a valid index has no amounts
// to show and gets the message instead. The detail dialog is created on first use and then reused
// with the new data.
void KardexCambio::muestraDetalle()
{
    QListWidgetItem *item = m_escogidos->currentItem();
    if (item == nullptr) {
        return;
    }
    const QVariant objeto = VelaSmartListBox::objeto(item);
    const int indice = objeto.isValid() ? objeto.toInt() : -1;
    if (indice < 0 || indice >= int(m_objetos.size())) {
        dsDialogoInformacion(windowTitle(), QString::fromUtf8(kCambioSinGravado));
        return;
    }
    if (m_datosPer.isNull()) {
        m_datosPer = new DatosPer(this);
    }
    m_datosPer->muestra(cambioTextoEntrada(item), m_objetos[std::size_t(indice)]);
    ejecutaModal(*m_datosPer);
}

// The chosen codes are stored before the base writes, so whatever reads them during the save sees
// the list as it now stands; the list itself is not bound to the row.
void KardexCambio::escribirCambios()
{
    dm().estadoModulo().listaPercepFijas = codigosEscogidos();
    VelaClientDataSet &ds = kardex();
    if (ds.isActive() && texto("CB_TIPO") == QLatin1String(kKardexCambio)) {
        const Currency nuevo = ds.field(QStringLiteral("CB_SALARIO")).asCurrency();
        // A refused salary returns without writing. The row stays in edit, so grabado is false and
        // OK leaves the dialog open for a correction. Movements of other types, such as a hire,
        // skip this check.
        if (!dm().consultas().validaSalario(m_oldSalario, nuevo)) {
            return;
        }
    }
    KardexBase::escribirCambios();
}

void KardexCambio::cancelarCambios()
{
    // Opened to add, the dialog closes after the cancel: its next showing fills the lists.
    if (!insertInicial()) {
        // The lists are not bound to the row, so cancelling the data set would not undo moves
        // between them; they are rebuilt from the stored perceptions.
        llenaListas();
    }
    KardexBase::cancelarCambios();
}

} // namespace cardo

/*
 * Drives job valuations: the answering of one, and the upkeep and search of the level scales
 * behind it. EditCatValuaciones steps through the rows of cdsValPuntos one question at a time and
 * ends on a summary page, whose totals then serve the grade recalculation and the status check.
 * The free functions take an EditaTabla that is already built and attach a scale tab, a colour
 * combo or a status guard to it through callbacks and signals. BusquedaValNiveles is a modal
 * picker over a level data set it borrows, and buscaValNivel reuses one instance of it. The pieces
 * share the data sets' current rows, so moving a cursor changes what is shown or written.
 */
#include "catalogos/widgets/valuacion_dialogos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/valuacion.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "foundation/enumeraciones.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/core/modal_script.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QFontMetrics>
#include <QPointer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kValCaption = QString::fromUtf8("Valuación de Puesto");
const QString kValAdvertencia = QStringLiteral("Advertencia");
const QString kValSinTerminar = QString::fromUtf8(
    "No se han terminado de evaluar todos los subfactores, ¿ Desea Continuar con el  Cambio de status ?");
// Text of the combo item whose data is 0, the value VT_CUAL holds while a question is open.
const QString kValSinNivel = QStringLiteral("< Sin contestar >");

// The reference acts on whichever row is current when it is read or written. To read other rows
// without moving the cursor, muestraRespuesta goes through cellAt instead.
Field &valCampo(ClientDataSet &d, const char *nombre)
{
    return d.field(QString::fromLatin1(nombre));
}

// The object name doubles as the field name: enlazaControlesPorNombre later gets only a list and a
// data source. The list therefore decides the binding, m_controles to the valuation and
// m_controlesPuntos to the current answer.
template <class W> W *valNombra(W *w, const char *campo, std::vector<QWidget *> &controles)
{
    w->setObjectName(QString::fromLatin1(campo));
    controles.push_back(w);
    return w;
}

// The header's controls show the valuation and are never edited here; each control suits its
// field's type (a text edit takes only texts).
template <class W> W *valSoloLectura(W *w, const char *campo, std::vector<QWidget *> &controles, int ancho)
{
    valNombra(w, campo, controles);
    w->setReadOnlyBound(true);
    w->setReadOnly(true);
    // A width of 0 means no limit, as for the name fields, which take the rest of their row
    // through a stretch factor.
    if (ancho > 0) {
        w->setMaximumWidth(ancho);
    }
    return w;
}

// The template hands back the concrete type, so the mask can still be set here without a cast.
VelaDBNumero *valNumeroSoloLectura(QWidget *padre, const char *campo, std::vector<QWidget *> &controles,
                                   int ancho)
{
    auto *n = valSoloLectura(new VelaDBNumero(padre), campo, controles, ancho);
    n->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    return n;
}

// These boxes get no field name and enter no binding list: muestraRespuesta fills them by hand,
// because their texts come from rows located in the factor and subfactor catalogues and not from
// the answer row.
QPlainTextEdit *valDescripcion(QWidget *padre)
{
    auto *t = new QPlainTextEdit(padre);
    t->setReadOnly(true);
    t->setMinimumHeight(70);
    return t;
}

} // namespace

// Builds both pages and their connections without reading any data. Binding is left to
// conectaDatos, and the choice of the first question to showEvent.
EditCatValuaciones::EditCatValuaciones(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_fuentePuntos(new DataSource(this))
{
    setObjectName(QStringLiteral("EditCatValuaciones"));
    setWindowTitle(kValCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *raiz = new QVBoxLayout(areaEdicion());
    raiz->setContentsMargins(12, 8, 12, 8);

    // The valuation's header, never edited here.
    auto *encabezado = new QFormLayout;
    QWidget *area = areaEdicion();
    encabezado->addRow(QStringLiteral("Folio:"), valNumeroSoloLectura(area, "VP_FOLIO", m_controles, 80));
    // Puts a code and its name on one form row. The caller builds the code control because its
    // type varies, numeric for VL_CODIGO and text for PU_CODIGO; the name has no width limit and
    // stretches over what is left.
    const auto dosCampos = [&](QWidget *codigo, const char *nombre) {
        auto *fila = new QHBoxLayout;
        fila->addWidget(codigo);
        fila->addWidget(valSoloLectura(new VelaDBEdit(area), nombre, m_controles, 0), 1);
        return fila;
    };
    encabezado->addRow(QStringLiteral("Plantilla:"),
                       dosCampos(valNumeroSoloLectura(area, "VL_CODIGO", m_controles, 60), "VL_NOMBRE"));
    encabezado->addRow(
        QStringLiteral("Puesto:"),
        dosCampos(valSoloLectura(new VelaDBEdit(area), "PU_CODIGO", m_controles, 80), "PU_DESCRIP"));
    encabezado->addRow(QStringLiteral("Fecha:"),
                       valSoloLectura(new VelaDBFecha(area), "VP_FECHA", m_controles, 130));
    raiz->addLayout(encabezado);

    // The pages are known by their order of insertion: 0 is the question, 1 the summary. enResumen
    // and the setCurrentIndex calls depend on those numbers, so a page added in between would
    // break the navigation.
    m_paginas = new QStackedWidget(area);
    // The answer page.
    auto *respuesta = new QWidget(m_paginas);
    auto *formaRespuesta = new QFormLayout(respuesta);
    m_orden = new QLabel(respuesta);
    m_factor = new QLabel(respuesta);
    m_subfactor = new QLabel(respuesta);
    m_subfactor->setWordWrap(true);
    m_factor->setWordWrap(true);
    formaRespuesta->addRow(QStringLiteral("Subfactor #:"), m_orden);
    formaRespuesta->addRow(QStringLiteral("Factor:"), m_factor);
    formaRespuesta->addRow(QStringLiteral("Subfactor:"), m_subfactor);
    // Carries a field name but stays out of the binding lists: its items change with each
    // question, so muestraRespuesta fills it and eligeNivel writes the choice.
    m_nivel = new QComboBox(respuesta);
    m_nivel->setObjectName(QStringLiteral("VT_CUAL"));
    m_nivel->setMinimumWidth(320);
    formaRespuesta->addRow(QStringLiteral("Nivel:"), m_nivel);
    m_puntos = new QLabel(respuesta);
    formaRespuesta->addRow(QStringLiteral("Puntos:"), m_puntos);
    // Goes into m_controlesPuntos, so the remark belongs to the current answer and not to the
    // valuation. avanza and retrocede call postData before they move the cursor away from it.
    auto *observaciones = valNombra(new MemoTabla(respuesta), "VT_COMENTA", m_controlesPuntos);
    observaciones->setMinimumHeight(50);
    formaRespuesta->addRow(QStringLiteral("Observaciones:"), observaciones);
    auto *descripciones = new QTabWidget(respuesta);
    m_descFactor = valDescripcion(descripciones);
    m_descSubfactor = valDescripcion(descripciones);
    descripciones->addTab(m_descFactor, QString::fromUtf8("Descripción de Factor"));
    descripciones->addTab(m_descSubfactor, QString::fromUtf8("Descripción de Subfactor"));
    formaRespuesta->addRow(descripciones);
    m_paginas->addWidget(respuesta);

    // The summary page.
    auto *resumen = new QWidget(m_paginas);
    auto *formaResumen = new QFormLayout(resumen);
    // revisaStatus passes the stored VP_STATUS to setCurrentIndex, so the positions in this fixed
    // list have to match the stored values.
    m_status = valNombra(new VelaDBKeyCombo(resumen), "VP_STATUS", m_controles);
    m_status->setListaFija(ListasFijas::lfStatusValuacion);
    m_status->setMaximumWidth(160);
    formaResumen->addRow(QStringLiteral("Status:"), m_status);
    m_usuario = new QLabel(resumen);
    formaResumen->addRow(QStringLiteral("Modificado por:"), m_usuario);
    m_total = new QLabel(resumen);
    m_respuestas = new QLabel(resumen);
    formaResumen->addRow(QStringLiteral("Total de puntos:"), m_total);
    formaResumen->addRow(QStringLiteral("Subfactores contestados:"), m_respuestas);
    auto *grado = new QHBoxLayout;
    auto *numeroGrado = valNombra(new VelaDBNumero(resumen), "VP_GRADO", m_controles);
    numeroGrado->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    numeroGrado->setMaximumWidth(70);
    grado->addWidget(numeroGrado);
    m_recalculo = new QPushButton(QStringLiteral("Recalcular Grado"), resumen);
    m_recalculo->setObjectName(QStringLiteral("BtnRecalculo"));
    grado->addWidget(m_recalculo);
    grado->addStretch(1);
    formaResumen->addRow(QStringLiteral("Grado:"), grado);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(valNombra(new VelaDBFecha(resumen), "VP_FEC_INI", m_controles));
    periodo->addWidget(new QLabel(QStringLiteral("al"), resumen));
    periodo->addWidget(valNombra(new VelaDBFecha(resumen), "VP_FEC_FIN", m_controles));
    periodo->addStretch(1);
    formaResumen->addRow(QString::fromUtf8("Período de Valuación:"), periodo);
    auto *mercado = new QHBoxLayout;
    auto *codigoMercado = valNombra(new VelaDBEdit(resumen), "VP_PT_CODE", m_controles);
    codigoMercado->setMaxLength(6);
    codigoMercado->setMaximumWidth(80);
    mercado->addWidget(codigoMercado);
    auto *nombreMercado = valNombra(new VelaDBEdit(resumen), "VP_PT_NOM", m_controles);
    nombreMercado->setMaxLength(40);
    mercado->addWidget(nombreMercado, 1);
    auto *gradoMercado = valNombra(new VelaDBNumero(resumen), "VP_PT_GRAD", m_controles);
    gradoMercado->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    gradoMercado->setMaximumWidth(60);
    mercado->addWidget(gradoMercado);
    formaResumen->addRow(QStringLiteral("Puesto Tipo Mercado:"), mercado);
    auto *comentarios = valNombra(new MemoTabla(resumen), "VP_COMENTA", m_controles);
    comentarios->setMinimumHeight(60);
    formaResumen->addRow(QStringLiteral("Comentarios:"), comentarios);
    m_paginas->addWidget(resumen);
    raiz->addWidget(m_paginas, 1);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    m_anterior = new QPushButton(QStringLiteral("< Anterior"), area);
    m_anterior->setObjectName(QStringLiteral("Anterior"));
    m_siguiente = new QPushButton(QStringLiteral("Siguiente >"), area);
    m_siguiente->setObjectName(QStringLiteral("Siguiente"));
    botones->addWidget(m_anterior);
    botones->addWidget(m_siguiente);
    raiz->addLayout(botones);

    connect(m_siguiente, &QPushButton::clicked, this, &EditCatValuaciones::avanza);
    connect(m_anterior, &QPushButton::clicked, this, &EditCatValuaciones::retrocede);
    // activated fires for a choice made by the user and not for setCurrentIndex, so filling the
    // combo or restoring a status from code does not enter these handlers.
    connect(m_nivel, &QComboBox::activated, this, &EditCatValuaciones::eligeNivel);
    connect(m_status, &QComboBox::activated, this, [this](int) { revisaStatus(); });
    // The total is read at the moment of the click. muestraResumen sets it before it brings up the
    // page that holds this button, so the grade is worked out from the total on screen.
    connect(m_recalculo, &QPushButton::clicked, this,
            [this] { ValuacionCatalogos::recalculaGrado(m_dm, m_totalPuntos); });
    setFirstControl(m_nivel);
    resize(620, 600);
}

bool EditCatValuaciones::enResumen() const
{
    return m_paginas->currentIndex() == 1;
}

// Both sources get their data set before the controls are bound to them. cdsPuntosNivel is
// refreshed here as well, because muestraRespuesta scans it for each question without reloading
// it.
void EditCatValuaciones::conectaDatos()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    puntos.refrescar();
    m_dm.cdsPuntosNivel().refrescar();
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    dataSource()->setDataSet(&v);
    m_fuentePuntos->setDataSet(&puntos);
    enlazaControlesPorNombre(m_controles, dataSource());
    enlazaControlesPorNombre(m_controlesPuntos, m_fuentePuntos);
}

// Runs on every show, so the page, the buttons and the cursor are set explicitly and do not depend
// on how the last use left them.
void EditCatValuaciones::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    QString mensaje;
    // The permission only decides whether a level can be chosen. The navigation buttons do not
    // depend on it, so the answers can still be read through.
    const bool puede = puedeModificar(mensaje);
    m_nivel->setEnabled(puede);
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    m_paginas->setCurrentIndex(0);
    m_siguiente->setEnabled(true);
    m_anterior->setEnabled(false);
    puntos.first();
    muestraRespuesta();
    // VT_CUAL 0 marks an open question, and an empty set does not count as one. When the loop
    // below runs over answers 3, 2, 0, 1 it advances twice and stops at the third. If none is 0,
    // or there are no rows, avanza runs off the end and opens the summary, which ends the loop.
    const bool primeraAbierta = !puntos.isEmpty() && valCampo(puntos, "VT_CUAL").asInteger() == 0;
    if (!primeraAbierta && ValuacionCatalogos::estado(m_dm).agregandoVal) {
        // An existing valuation opens at its first open question, or at the summary.
        while (!enResumen() && (puntos.isEmpty() || valCampo(puntos, "VT_CUAL").asInteger() != 0)) {
            // Going through avanza and not just moving the cursor leaves the page, labels and
            // buttons as if the user had pressed the button.
            avanza();
        }
    }
    // On the summary, muestraResumen has already given the focus to the status, so it is left
    // there.
    if (!enResumen()) {
        m_nivel->setFocus();
    }
}

// Rebuilds the question page from the current answer: its VT_ORDEN locates the subfactor, whose
// VF_ORDEN locates the factor. The answers' cursor stays put, but the cursors of those two
// catalogues move.
void EditCatValuaciones::muestraRespuesta()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    // While this is set eligeNivel ignores selections, so emptying and refilling the combo cannot
    // write a level into the answer. Each way out has to clear it, the early return included; left
    // set, it would make later choices have no effect.
    m_mostrando = true;
    // Clearing comes before any lookup, so an empty set or a subfactor that is not found leaves
    // blanks and not the previous question's texts.
    m_nivel->clear();
    m_factor->clear();
    m_subfactor->clear();
    m_descFactor->clear();
    m_descSubfactor->clear();
    m_orden->clear();
    m_puntos->clear();
    if (puntos.isEmpty()) {
        m_mostrando = false;
        return;
    }
    const int subfactor = valCampo(puntos, "VT_ORDEN").asInteger();
    m_orden->setText(QString::number(subfactor));
    VelaLookupDataSet &subfactores = m_dm.cdsSubfactores();
    if (subfactores.locate(QStringLiteral("VS_ORDEN"), OleVariant(subfactor))) {
        m_subfactor->setText(valCampo(subfactores, "VS_CODIGO").asString() + QStringLiteral(" - ") +
                             valCampo(subfactores, "VS_NOMBRE").asString());
        m_descSubfactor->setPlainText(valCampo(subfactores, "VS_DESCRIP").asString());
        VelaLookupDataSet &factores = m_dm.cdsValFactores();
        if (factores.locate(QStringLiteral("VF_ORDEN"),
                            OleVariant(valCampo(subfactores, "VF_ORDEN").asInteger()))) {
            m_factor->setText(valCampo(factores, "VF_CODIGO").asString() + QStringLiteral(" - ") +
                              valCampo(factores, "VF_NOMBRE").asString());
            m_descFactor->setPlainText(valCampo(factores, "VF_DESCRIP").asString());
        }
    }
    // The scale of the answer's subfactor, the chosen level selected.
    m_nivel->addItem(kValSinNivel, 0);
    VelaLookupDataSet &niveles = m_dm.cdsPuntosNivel();
    const int cual = valCampo(puntos, "VT_CUAL").asInteger();
    const QLocale local;
    // Reads by row index, so the cursor of cdsPuntosNivel does not move. Each item carries its
    // VN_ORDEN as data, after the unanswered item at index 0. With levels 1, 2 and 3 in that row
    // order and VT_CUAL 3, index 3 ends up selected; if no level matches, the combo stays on the
    // unanswered item.
    for (int i = 0; i < niveles.recordCount(); ++i) {
        if (valCampo(niveles, "VS_ORDEN").cellAt(i).asInteger() != subfactor) {
            continue;
        }
        const int orden = valCampo(niveles, "VN_ORDEN").cellAt(i).asInteger();
        m_nivel->addItem(QStringLiteral("%1  %2 (%3 puntos)")
                             .arg(valCampo(niveles, "VN_CODIGO").cellAt(i).asString(),
                                  valCampo(niveles, "VN_NOMBRE").cellAt(i).asString(),
                                  local.toString(valCampo(niveles, "VN_PUNTOS").cellAt(i).asFloat(), 'f', 2)),
                         orden);
        if (orden == cual) {
            m_nivel->setCurrentIndex(m_nivel->count() - 1);
        }
    }
    m_puntos->setText(local.toString(valCampo(puntos, "VT_PUNTOS").asFloat(), 'f', 2));
    m_mostrando = false;
}

// Stores the choice at once, without waiting for the next button. Choosing the unanswered item
// writes 0, which makes the question count as open again.
void EditCatValuaciones::eligeNivel(int indice)
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    if (m_mostrando || puntos.isEmpty() || indice < 0) {
        return;
    }
    // Only a browsing set is put into edit. If typing a remark has already started an edit, that
    // edit goes on and the post below saves remark and level together.
    if (puntos.state() == DataSetState::Browse) {
        puntos.edit();
    }
    valCampo(puntos, "VT_CUAL").setAsInteger(m_nivel->itemData(indice).toInt());
    puntos.post();
    // Read back from the record after the post, so the label shows the points the answer holds and
    // not the figure in the item's text.
    m_puntos->setText(QLocale().toString(valCampo(puntos, "VT_PUNTOS").asFloat(), 'f', 2));
}

// Saves the current answer and moves one row on. When there is no further row it hands over to
// muestraResumen, which sets its own buttons and focus; on the summary it does nothing.
void EditCatValuaciones::avanza()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    if (enResumen()) {
        return;
    }
    puntos.postData();
    puntos.next();
    if (puntos.eof() || puntos.isEmpty()) {
        muestraResumen();
        return;
    }
    muestraRespuesta();
    m_anterior->setEnabled(true);
    m_nivel->setFocus();
}

// From the summary this returns to the last question, otherwise to the one before the current row.
// Only the second case has a pending answer to save.
void EditCatValuaciones::retrocede()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    if (enResumen()) {
        m_paginas->setCurrentIndex(0);
        // Positions the cursor explicitly, so the return does not depend on where avanza left it
        // when it met the end.
        puntos.last();
        muestraRespuesta();
        m_siguiente->setEnabled(!puntos.isEmpty());
        // The cursor is on the last row here, so a question precedes it exactly when there is more
        // than one. The other branch can be on any row and asks recNo instead: row 2 keeps the
        // button on, row 1 turns it off.
        m_anterior->setEnabled(puntos.recordCount() > 1);
    } else {
        puntos.postData();
        puntos.prior();
        muestraRespuesta();
        m_siguiente->setEnabled(true);
        m_anterior->setEnabled(puntos.recNo() > 1);
    }
    // showEvent leaves the combo disabled for a user who may not modify; the focus then stays
    // where it is.
    if (m_nivel->isEnabled()) {
        m_nivel->setFocus();
    }
}

// The totals are obtained anew on each entry, so answers changed after going back are reflected
// when the summary is opened again.
void EditCatValuaciones::muestraResumen()
{
    VelaClientDataSet &puntos = m_dm.cdsValPuntos();
    const ValuacionCatalogos::Totales t = ValuacionCatalogos::obtieneTotales(m_dm);
    // Kept beyond this method for two later uses: the points for the grade recalculation, and the
    // count for revisaStatus to compare with the number of questions.
    m_totalPuntos = t.puntos;
    m_numFinales = t.respuestas;
    m_total->setText(QLocale().toString(t.puntos, 'f', 2));
    m_respuestas->setText(QString::number(t.respuestas));
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    const ContextoCatalogos &c = m_dm.contexto();
    const int usuario = valCampo(v, "US_CODIGO").asInteger();
    // usuarioActivo is a callable that may be unset, so it is tested before it is called. The name
    // appears only when the active user is the one recorded in the valuation; for another user the
    // code is shown.
    m_usuario->setText(c.usuarioActivo && c.usuarioActivo().codigo == usuario ? c.usuarioActivo().nombre
                                                                              : QString::number(usuario));
    m_paginas->setCurrentIndex(1);
    m_siguiente->setEnabled(false);
    m_anterior->setEnabled(true);
    m_status->setFocus();
    (void)puntos;
}

// Asks for confirmation only when position 1 is chosen and the count taken on entering the summary
// differs from the number of questions. With 12 questions and 10 answered it asks; with 12 and 12,
// or for another status, it returns without a word.
void EditCatValuaciones::revisaStatus()
{
    VelaClientDataSet &v = m_dm.cdsValuaciones();
    const int elegido = m_status->currentIndex();
    if (elegido != 1 || m_dm.cdsValPuntos().recordCount() == m_numFinales) {
        return;
    }
    if (!dsDialogoAdvertenciaConfirma(kValAdvertencia, kValSinTerminar)) {
        // Back to the stored status.
        const int guardado = v.isEmpty() ? 0 : valCampo(v, "VP_STATUS").asInteger();
        // Outside Browse the bound combo may already have put the new status into the record, so
        // the field is set back from its value before the edit. In Browse the field is left alone
        // and only the combo returns.
        if (v.state() != DataSetState::Browse && !v.isEmpty()) {
            Field &status = valCampo(v, "VP_STATUS");
            const OleVariant original = status.oldValue();
            status.setAsInteger(original.isNull() || original.isEmpty() ? guardado : original.toInt());
        }
        m_status->setCurrentIndex(valCampo(v, "VP_STATUS").asInteger());
    }
}

// The dialog is created without a parent, so its lifetime is the caller's concern. Any name other
// than cdsValuaciones gives null, which the caller has to check for.
QDialog *creaDialogoValuacion(DmCatalogos &dm, const QString &dataSet)
{
    if (dataSet == QLatin1String("cdsValuaciones")) {
        return new EditCatValuaciones(dm);
    }
    return nullptr;
}

// ---- The scale of a subfactor and the colour of a level ----

namespace {

const char *const kEscalaNiveles = "Niveles de Valuación";
const char *const kEscalaSinDatos = "No Hay Datos Para Modificar";
const char *const kEscalaSinPermiso = "No tiene permisos para cambiar el orden";
constexpr int kEscalaBitModificar = 8;

// Whether the active template is in design for the action; otherwise the reason is shown.
bool escalaEnDiseno(DmCatalogos &dm, const EditaTabla &dialogo, const char *accion)
{
    QString mensaje;
    if (ValuacionCatalogos::plantillaEnDiseno(dm, ValuacionCatalogos::estado(dm).plantillaActiva, mensaje,
                                              QString::fromLatin1(accion))) {
        return true;
    }
    dialogoInformacion(dialogo.windowTitle(), mensaje, 0);
    return false;
}

// Guards the actions that need a current level and shows the message itself, so callers just stop
// on false. A closed set counts as an empty one, and isActive is asked first so that isEmpty is
// only put to an open set.
bool escalaConNiveles(DmCatalogos &dm)
{
    VelaLookupDataSet &niveles = dm.cdsValNiveles();
    if (niveles.isActive() && !niveles.isEmpty()) {
        return true;
    }
    dialogoInformacion(QString::fromUtf8(kEscalaNiveles), QString::fromUtf8(kEscalaSinDatos), 0);
    return false;
}

} // namespace

// Adds the scale tab with its grid and buttons; a dialog without tabs is left as it is. The
// callbacks hold dm by reference and the dialog by pointer, so dm has to outlive the dialog.
void agregaEscalaSubfactor(DmCatalogos &dm, EditaTabla &d)
{
    QTabWidget *paginas = d.paginas();
    if (paginas == nullptr) {
        return;
    }
    auto *escala = new QWidget(paginas);
    escala->setObjectName(QStringLiteral("tsEscala"));
    auto *vertical = new QVBoxLayout(escala);
    auto *grid = new VelaGrid(escala);
    grid->setObjectName(QStringLiteral("GridNiveles"));
    vertical->addWidget(grid, 1);
    auto *panel = new QWidget(escala);
    panel->setObjectName(QStringLiteral("PanelNiveles"));
    auto *botones = new QHBoxLayout(panel);
    botones->setContentsMargins(0, 0, 0, 0);
    const auto boton = [panel, botones](const char *nombre, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), panel);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(texto).trimmed());
        // Qt makes buttons inside a dialog auto-default, so Enter could press one of these;
        // turning that off leaves Enter to the dialog's own buttons.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    QPushButton *agrega = boton("zmlAgregar", " Agregar Nivel");
    QPushButton *borra = boton("zmlBorrar", " Borrar Nivel");
    QPushButton *modifica = boton("zmlModificar", " Modificar Nivel");
    QPushButton *sube = boton("zmlSubir", "Subir Nivel");
    QPushButton *baja = boton("zmlBajar", "Bajar Nivel");
    botones->addStretch(1);
    vertical->addWidget(panel);
    paginas->addTab(escala, QStringLiteral("Escala"));

    EditaTabla *dialogo = &d;
    // Runs on show and after adding, deleting or modifying, since each of these can change whether
    // there are levels. The whole tab waits until the subfactor exists, and the two move buttons
    // also need at least one level.
    const auto habilita = [dialogo, paginas, escala, panel, sube, baja, &dm] {
        const bool existe = !dialogo->insertando();
        paginas->setTabEnabled(paginas->indexOf(escala), existe);
        panel->setEnabled(existe);
        VelaLookupDataSet &niveles = dm.cdsValNiveles();
        const bool hay = niveles.isActive() && !niveles.isEmpty();
        sube->setEnabled(hay);
        baja->setEnabled(hay);
    };
    d.alMostrar = [dialogo, grid, habilita, &dm] {
        VelaLookupDataSet &niveles = dm.cdsValNiveles();
        // The grid is detached while the level set is emptied or reloaded and attached again once
        // it is ready, so it does not follow the states in between.
        grid->setDataSet(nullptr);
        if (dialogo->insertando()) {
            // A subfactor being made has no scale yet.
            if (!niveles.isActive()) {
                niveles.conectar();
            }
            // Emptying needs an open set, hence the connection above. Merging the change log
            // afterwards leaves no pending changes behind, so the new subfactor starts with a
            // clean scale.
            niveles.emptyDataSet();
            niveles.mergeChangeLog();
        } else {
            const VelaClientDataSet *subfactores = dialogo->tabla();
            // A missing, closed or empty table gives 0, so the field is not read where there is no
            // current row.
            const int subfactor = subfactores != nullptr && subfactores->isActive() && !subfactores->isEmpty()
                                      ? subfactores->field(QStringLiteral("VS_ORDEN")).asInteger()
                                      : 0;
            ValuacionCatalogos::conectaNiveles(dm, ValuacionCatalogos::estado(dm).plantillaActiva, subfactor);
        }
        grid->setDataSet(&niveles);
        grid->muestraSoloColumnas({{QStringLiteral("VN_ORDEN"), QStringLiteral("#")},
                                   {QStringLiteral("VN_CODIGO"), QString::fromUtf8("Código")},
                                   {QStringLiteral("VN_NOMBRE"), QStringLiteral("Nombre")},
                                   {QStringLiteral("VN_PUNTOS"), QStringLiteral("Puntos")}});
        grid->resizeColumnsToContents();
        habilita();
    };
    // Gives the button handlers one common path through atrapaError under the dialog's title. The
    // action is held by value because the connection lives on after this function has returned.
    const auto accion = [dialogo](std::function<void()> hace) {
        return [dialogo, hace = std::move(hace)] { atrapaError(dialogo->windowTitle(), hace); };
    };
    QObject::connect(agrega, &QPushButton::clicked, dialogo, accion([dialogo, habilita, &dm] {
                         if (escalaEnDiseno(dm, *dialogo, "Agregar")) {
                             dm.cdsValNiveles().agregar();
                         }
                         habilita();
                     }));
    QObject::connect(borra, &QPushButton::clicked, dialogo, accion([dialogo, habilita, &dm] {
                         // The check for levels comes first, so on an empty scale the user gets
                         // that one message and the template is not consulted.
                         if (escalaConNiveles(dm) && escalaEnDiseno(dm, *dialogo, "Borrar")) {
                             dm.cdsValNiveles().borrar();
                         }
                         habilita();
                     }));
    // Kept in a variable because both the button and the activation of a grid row run it.
    const auto modificaNivel = accion([habilita, &dm] {
        if (escalaConNiveles(dm)) {
            dm.cdsValNiveles().modificar();
        }
        habilita();
    });
    QObject::connect(modifica, &QPushButton::clicked, dialogo, modificaNivel);
    QObject::connect(grid, &VelaGrid::recordActivated, dialogo, [modificaNivel](int tipo) {
        if (tipo == 1) {
            modificaNivel();
        }
    });
    // The right is checked before the template's state, so a user without it gets only the
    // permission message. Nothing is moved unless both checks pass.
    const auto mueve = [dialogo, &dm](SubeBaja sentido) {
        if (!ServiciosForma::actuales().derecho(ValuacionCatalogos::kDerechoSubfactores,
                                                kEscalaBitModificar)) {
            dialogoInformacion(dialogo->windowTitle(), QString::fromUtf8(kEscalaSinPermiso), 0);
            return;
        }
        if (!escalaEnDiseno(dm, *dialogo, "Cambiar Orden")) {
            return;
        }
        VelaLookupDataSet &niveles = dm.cdsValNiveles();
        const VelaClientDataSet *subfactores = dialogo->tabla();
        dm.subeBajaOrden(sentido, niveles, QString::number(ValuacionCatalogos::estado(dm).plantillaActiva),
                         subfactores != nullptr ? subfactores->field(QStringLiteral("VS_ORDEN")).asString()
                                                : QString());
    };
    QObject::connect(sube, &QPushButton::clicked, dialogo, accion([mueve] { mueve(SubeBaja::eSubir); }));
    QObject::connect(baja, &QPushButton::clicked, dialogo, accion([mueve] { mueve(SubeBaja::eBajar); }));
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The values are laid out as 0xBBGGRR: 0x0000FF is pure red, and 0x800000 is blue at
// 128, hence the navy name beside it.
const std::vector<std::pair<int, const char *>> &coloresNivel()
{
    static const std::vector<std::pair<int, const char *>> colores = {
        {0x000000, "Negro"},       {0x000080, "Marrón"},  {0x008000, "Verde"},         {0x008080, "Oliva"},
        {0x800000, "Azul marino"}, {0x800080, "Púrpura"}, {0x808000, "Verde azulado"}, {0x808080, "Gris"},
        {0xC0C0C0, "Plata"},       {0x0000FF, "Rojo"},    {0x00FF00, "Lima"},          {0x00FFFF, "Amarillo"},
        {0xFF0000, "Azul"},        {0xFF00FF, "Fucsia"},  {0xFFFF00, "Aguamarina"},    {0xFFFFFF, "Blanco"},
    };
    return colores;
}

namespace {

// Bits above the third byte are ignored. For 0x808000 the shifts give red 0, green 128 and blue
// 128, the teal that the table names.
QIcon colorNivelMuestra(int valor)
{
    QPixmap muestra(16, 12);
    // The stored value keeps red in its low byte.
    muestra.fill(QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF));
    return QIcon(muestra);
}

} // namespace

// Links the combo and VN_COLOR by hand in both directions: the data source's signals make it show
// the record's colour, and a choice by the user writes the field.
void agregaColorNivel(EditaTabla &d)
{
    auto *color = new QComboBox(&d);
    color->setObjectName(QStringLiteral("VN_COLOR"));
    for (const auto &[valor, nombre] : coloresNivel()) {
        color->addItem(colorNivelMuestra(valor), QString::fromUtf8(nombre), valor);
    }
    // Below the dialog's other fields, above its tabs.
    auto *vertical = qobject_cast<QBoxLayout *>(d.areaEdicion()->layout());
    // Finds the form by position, as the first item of the edit area's box layout. qobject_cast
    // passes null through, so a dialog laid out differently ends in null and gets no row.
    auto *forma = vertical != nullptr && vertical->count() > 0
                      ? qobject_cast<QFormLayout *>(vertical->itemAt(0)->layout())
                      : nullptr;
    if (forma != nullptr) {
        forma->addRow(QStringLiteral("C&olor:"), color);
    }
    EditaTabla *dialogo = &d;
    // Both lambdas need the same flag after this function has returned, so it is shared on the
    // heap; a local variable captured by reference would be gone by then.
    auto mostrando = std::make_shared<bool>(false);
    const auto muestra = [dialogo, color, mostrando] {
        const VelaClientDataSet *ds = dialogo->tabla();
        // Nothing is refreshed during an edit, so notifications that arrive meanwhile do not
        // disturb a colour the user has just picked.
        if (ds == nullptr || !ds->isActive() || ds->isEditing()) {
            return;
        }
        const int valor = ds->isEmpty() ? 0 : ds->field(QStringLiteral("VN_COLOR")).asInteger();
        int indice = color->findData(valor);
        // A colour outside the table gets its own item with its real value, so showing such a
        // level does not replace its colour with a listed one. The item stays in the combo, so
        // findData finds it the next time and it is not added twice.
        if (indice < 0) {
            color->addItem(colorNivelMuestra(valor), QStringLiteral("Otro"), valor);
            indice = color->count() - 1;
        }
        *mostrando = true;
        color->setCurrentIndex(indice);
        *mostrando = false;
    };
    // Changes that name a single field are skipped; the colour is read again only when the
    // notification concerns no field in particular.
    QObject::connect(d.dataSource(), &DataSource::dataChanged, &d, [muestra](const Field *campo) {
        if (campo == nullptr) {
            muestra();
        }
    });
    QObject::connect(d.dataSource(), &DataSource::dataSetReplaced, &d, muestra);
    QObject::connect(color, &QComboBox::activated, &d, [dialogo, color, mostrando](int indice) {
        VelaClientDataSet *ds = dialogo->tabla();
        if (*mostrando || ds == nullptr || !ds->isActive() || indice < 0) {
            return;
        }
        atrapaError(dialogo->windowTitle(), [&] {
            // The set has to be in edit before the field can take a value. The change is not
            // posted here, so it is saved or dropped together with the dialog's other fields.
            if (!ds->isEditing()) {
                ds->edit();
            }
            ds->field(QStringLiteral("VN_COLOR")).setAsInteger(color->itemData(indice).toInt());
        });
    });
}

// Keeps a template that already has valuations from going back to status 0. With a stored status
// of 2 and VL_NUM_PTO 5, choosing 0 puts the combo back on 2 and shows the error; with VL_NUM_PTO
// 0 the choice stands.
void agregaStatusPlantilla(EditaTabla &d)
{
    auto *status = qobject_cast<VelaDBKeyCombo *>(d.control(QStringLiteral("VL_STATUS")));
    if (status == nullptr) {
        return;
    }
    EditaTabla *dialogo = &d;
    QObject::connect(status, &VelaKeyCombo::cambio, &d, [dialogo, status] {
        const VelaClientDataSet *ds = dialogo->tabla();
        if (ds == nullptr || !ds->isActive() || ds->isEmpty() || status->valor() != 0) {
            return;
        }
        // The stored status is read from the field itself, so the refusal works only while the
        // field still holds the old value when cambio arrives.
        const int guardado = ds->field(QStringLiteral("VL_STATUS")).asInteger();
        if (guardado == 0 || ds->field(QStringLiteral("VL_NUM_PTO")).asInteger() <= 0) {
            return;
        }
        // If this emits cambio again, the handler returns at once, because the restored value is
        // not 0.
        status->setValor(guardado);
        dialogoError(QStringLiteral("Error"),
                     QString::fromUtf8("No se puede poner en diseño, porque ya existen valuaciones hechas "),
                     0);
    });
}

// ---- The level search ----

BusquedaValNiveles::BusquedaValNiveles(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BusquedaValNiveles"));
    setWindowTitle(QStringLiteral("Seleccionar Nivel de Subfactor"));
    auto *vertical = new QVBoxLayout(areaCliente());
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("GridNiveles"));
    vertical->addWidget(m_grid, 3);
    auto *paginas = new QTabWidget(areaCliente());
    paginas->setObjectName(QStringLiteral("Paginas"));
    m_descripcion = new QPlainTextEdit(paginas);
    m_descripcion->setObjectName(QStringLiteral("VN_DESCRIP"));
    m_descripcion->setReadOnly(true);
    m_ingles = new QPlainTextEdit(paginas);
    m_ingles->setObjectName(QStringLiteral("VN_DES_ING"));
    m_ingles->setReadOnly(true);
    paginas->addTab(m_descripcion, QString::fromUtf8("Descripción"));
    paginas->addTab(m_ingles, QString::fromUtf8("Inglés"));
    vertical->addWidget(paginas, 1);
    resize(560, 335);
    // Activating a row counts as OK: it goes through the accept override, which records the level
    // before closing.
    connect(m_grid, &VelaGrid::recordActivated, this, [this](int) { accept(); });
    // The descriptions follow the row the grid stands on.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // The signal can come while no data set is assigned, or while it is closed or empty; the
        // boxes are then blanked.
        const bool hay = m_niveles != nullptr && m_niveles->isActive() && !m_niveles->isEmpty();
        m_descripcion->setPlainText(hay ? m_niveles->field(QStringLiteral("VN_DESCRIP")).asString()
                                        : QString());
        m_ingles->setPlainText(hay ? m_niveles->field(QStringLiteral("VN_DES_ING")).asString() : QString());
    });
}

// Has to be called before each showing. It keeps only a pointer, so the data set must stay alive
// while the dialog is in use, and it leaves the set untouched until showEvent. Resetting m_orden
// keeps a cancelled search from returning the level chosen the time before.
void BusquedaValNiveles::prepara(VelaLookupDataSet &niveles, const QString &filtro, int orden)
{
    m_niveles = &niveles;
    m_filtro = filtro;
    m_buscado = orden;
    m_orden = 0;
}

void BusquedaValNiveles::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    if (m_niveles == nullptr) {
        return;
    }
    VelaLookupDataSet &niveles = *m_niveles;
    niveles.conectar();
    // A blank filter leaves the set as it came. Otherwise filtering is off while the text changes,
    // and the last call applies the new one.
    if (!m_filtro.trimmed().isEmpty()) {
        niveles.setFiltered(false);
        niveles.setFilter(m_filtro);
        niveles.setFiltered(true);
    }
    // Comes after the filter, so the search runs among the rows to be shown, and before the grid
    // is attached, so the grid opens on that level. 0 means there is no level to look for.
    if (m_buscado != 0) {
        niveles.locate(QStringLiteral("VN_ORDEN"), OleVariant(m_buscado));
    }
    m_grid->setDataSet(&niveles);
    m_grid->muestraSoloColumnas({{QStringLiteral("VN_ORDEN"), QStringLiteral("#")},
                                 {QStringLiteral("VN_CODIGO"), QString::fromUtf8("Código")},
                                 {QStringLiteral("VN_NOMBRE"), QStringLiteral("Nombre")},
                                 {QStringLiteral("VN_PUNTOS"), QStringLiteral("Puntos")}});
    const QFontMetrics titulos(m_grid->font());
    // Widens only the columns narrower than their title plus 40 pixels. With a title 50 pixels
    // wide, a column of 70 grows to 90 and one of 120 keeps its width.
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        const int minimo =
            titulos.horizontalAdvance(m_grid->model()->headerData(c, Qt::Horizontal).toString()) + 40;
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), minimo));
    }
    // Filled here too, because a row that is already current when the grid is attached need not
    // raise the change signal.
    m_descripcion->setPlainText(niveles.isEmpty() ? QString()
                                                  : niveles.field(QStringLiteral("VN_DESCRIP")).asString());
    m_ingles->setPlainText(niveles.isEmpty() ? QString()
                                             : niveles.field(QStringLiteral("VN_DES_ING")).asString());
    // The height grows by 65 pixels a level within limits: 5 levels give 325, raised to 335; 6
    // give 390; 9 give 585, cut to 560.
    resize(width(), std::clamp(niveles.recordCount() * 65, 335, 560));
}

// The level is read before the base class closes the dialog, while the filtered row is still
// current. On an empty set m_orden stays 0, which buscaValNivel takes as no choice even after OK.
void BusquedaValNiveles::accept()
{
    if (m_niveles != nullptr && m_niveles->isActive() && !m_niveles->isEmpty()) {
        m_orden = m_niveles->field(QStringLiteral("VN_ORDEN")).asInteger();
    }
    VelaDlgModal::accept();
}

// Undoes what showEvent did to the borrowed set, whichever way the dialog is closed, so the filter
// does not reach its other users. The grid is let go first, so it does not follow the change.
void BusquedaValNiveles::hideEvent(QHideEvent *event)
{
    m_grid->setDataSet(nullptr);
    if (m_niveles != nullptr && m_niveles->isActive() && m_niveles->isFiltered()) {
        // The filter goes; the level chosen stays the current row.
        const RecordId actual = m_niveles->isEmpty() ? kNoRecord : m_niveles->bookmark();
        // The bookmark is taken before this call, because dropping the filter may move the cursor,
        // and is checked before going back to it. buscaValNivel relies on that row for the
        // description.
        m_niveles->setFiltered(false);
        if (actual != kNoRecord && m_niveles->bookmarkValid(actual)) {
            m_niveles->gotoBookmark(actual);
        }
    }
    VelaDlgModal::hideEvent(event);
}

// llave works both ways: its number is the level to stand on at opening, and text that is not a
// number becomes 0, so nothing is searched for. On false both llave and descripcion keep what they
// had.
bool buscaValNivel(VelaLookupDataSet &niveles, const QString &filtro, QString &llave, QString &descripcion)
{
    // One dialog serves all the searches. QPointer turns null if the dialog is destroyed
    // elsewhere, and the next call then creates and registers a new one.
    static QPointer<BusquedaValNiveles> dialogo;
    if (dialogo.isNull()) {
        dialogo = new BusquedaValNiveles();
        registraFormaDeAplicacion(dialogo.data());
    }
    dialogo->prepara(niveles, filtro, llave.trimmed().toInt());
    if (ejecutaModal(*dialogo) != mrOk || dialogo->orden() == 0) {
        return false;
    }
    llave = QString::number(dialogo->orden());
    // Reads the current row, which hideEvent has kept on the chosen level after removing the
    // filter.
    descripcion = niveles.getDescription();
    return true;
}

} // namespace cardo

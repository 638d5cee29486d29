/*
 * Builds the payroll period dialog and the small note dialog it depends on. Controls are
 * registered under their field name, which serves to bind them to the data set and to find them
 * again. Each relevant field change goes through alCambiarCampo, which fills in dependent fields
 * and calls aplicaEstado to decide from the stamping and payroll status what may be edited. Saving
 * goes through escribirCambios, which asks for a note by way of agregarNota when the stamping flag
 * calls for one. Notes are only placed in the row there; the base dialog's write is what saves
 * them.
 */
#include "catalogos/widgets/edita_periodos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reglas_periodo.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/memo_tabla.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kPerTitulo = "Periodos";
const char *const kPerNotaVacia = "Es necesario dejar una nota para poder continuar";

// A form of labelled rows inside a titled group.
QFormLayout *perGrupo(const char *titulo, QWidget *padre, QBoxLayout *en)
{
    // The title is decoded as UTF-8, so callers may pass accented literals. The group box owns the
    // form returned, and the caller only adds rows to it.
    auto *grupo = new QGroupBox(QString::fromUtf8(titulo), padre);
    auto *forma = new QFormLayout(grupo);
    forma->setContentsMargins(8, 6, 8, 6);
    en->addWidget(grupo);
    return forma;
}

} // namespace

// --- The note ----------------------------------------------------------------------------------

EditCapturaNota::EditCapturaNota(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("EditCapturaNota"));
    setWindowTitle(QStringLiteral("Capturar nota"));
    auto *raiz = new QVBoxLayout(areaCliente());
    raiz->addWidget(new QLabel(
        QStringLiteral("Agregue el texto que desee incorporar al resto de las notas del periodo:"), this));
    raiz->addWidget(new QLabel(
        QString::fromUtf8("(Esto para explicar los cambios de configuración o simple recordatorio)"), this));
    m_nota = new QPlainTextEdit(this);
    m_nota->setObjectName(QStringLiteral("tNota"));
    m_nota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    raiz->addWidget(m_nota, 1);
    ok()->setText(QStringLiteral("&Continuar"));
    cancelar()->setText(QStringLiteral("Cancelar"));
    setFocusProxy(m_nota);
    resize(460, 260);
}

QString EditCapturaNota::texto() const
{
    return m_nota->toPlainText();
}

// Text of blanks and line breaks alone counts as empty: the user is told, the focus returns to the
// memo and the dialog stays open. The trimming serves the test only, so texto() still gives the
// note exactly as typed.
void EditCapturaNota::accept()
{
    if (m_nota->toPlainText().trimmed().isEmpty()) {
        dsDialogoInformacion(QString::fromLatin1(kPerTitulo), QString::fromUtf8(kPerNotaVacia));
        m_nota->setFocus();
        return;
    }
    VelaDlgModal::accept();
}

// --- The period --------------------------------------------------------------------------------

EditCatPeriodos::EditCatPeriodos(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatPeriodos"));
    setWindowTitle(QString::fromUtf8("Períodos"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    QWidget *area = areaEdicion();
    auto *raiz = new QVBoxLayout(area);
    raiz->setContentsMargins(8, 6, 8, 6);

    // This helper and the ones after it create a control, set its limits and pass it to agrega. A
    // control that skips agrega is neither bound to its field nor reached by aplicaEstado.
    const auto texto = [this](QWidget *padre, const char *campo, int largo) {
        auto *e = new VelaDBEdit(padre);
        e->setMaxLength(largo);
        return agrega(e, campo);
    };
    const auto numero = [this](QWidget *padre, const char *campo) {
        auto *n = new VelaDBNumero(padre);
        n->setMascaraNumerica(MascaraNumerica::mnDias);
        n->setMaximumWidth(80);
        return agrega(n, campo);
    };
    const auto lista = [this](QWidget *padre, const char *campo, ListasFijas l, int offset = 0) {
        auto *c = new VelaDBKeyCombo(padre);
        // The stored value is the position in the list plus the offset.
        c->setOffset(offset);
        c->setListaFija(l);
        c->setMaximumWidth(220);
        return agrega(c, campo);
    };
    const auto fecha = [this](QWidget *padre, const char *campo) {
        auto *f = new VelaDBFecha(padre);
        f->setMaximumWidth(150);
        return agrega(f, campo);
    };
    const auto marca = [this](QWidget *padre, const char *campo) {
        auto *c = new CheckTabla(QString(), padre);
        c->setValores(QStringLiteral("S"), QStringLiteral("N"));
        return agrega(c, campo);
    };
    // Shown, never edited.
    const auto muestra = [](QWidget *w) {
        w->setEnabled(false);
        return w;
    };

    auto *cabeza = new QHBoxLayout();
    auto *izquierda = new QFormLayout();
    izquierda->addRow(QString::fromUtf8("Descripción:"), texto(area, "PE_DESCRIP", 30));
    QWidget *numeroPeriodo = numero(area, "PE_NUMERO");
    izquierda->addRow(QString::fromUtf8("Número:"), numeroPeriodo);
    izquierda->addRow(QString::fromUtf8("Año:"), muestra(numero(area, "PE_YEAR")));
    izquierda->addRow(QStringLiteral("Tipo:"), muestra(lista(area, "PE_TIPO", ListasFijas::lfTipoPeriodo)));
    izquierda->addRow(QString::fromUtf8("Uso de Nómina:"),
                      muestra(lista(area, "PE_USO", ListasFijas::lfUsoPeriodo)));
    cabeza->addLayout(izquierda, 1);
    auto *estado = new QVBoxLayout();
    QFormLayout *status = perGrupo("Status", area, estado);
    status->addRow(QStringLiteral("Status:"),
                   muestra(lista(area, "PE_STATUS", ListasFijas::lfStatusPeriodo)));
    status->addRow(QStringLiteral("Timbrado:"),
                   muestra(lista(area, "PE_TIMBRO", ListasFijas::lfStatusTimbrado)));
    estado->addStretch(1);
    cabeza->addLayout(estado, 1);
    raiz->addLayout(cabeza);

    m_paginas = new QTabWidget(area);
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas, 1);

    auto *configuracion = new QWidget(m_paginas);
    auto *columnas = new QHBoxLayout(configuracion);
    auto *c1 = new QVBoxLayout();
    auto *c2 = new QVBoxLayout();
    columnas->addLayout(c1, 1);
    columnas->addLayout(c2, 1);
    QFormLayout *fechas = perGrupo("Fechas del período", configuracion, c1);
    fechas->addRow(QStringLiteral("Del:"), fecha(configuracion, "PE_FEC_INI"));
    fechas->addRow(QStringLiteral("al:"), fecha(configuracion, "PE_FEC_FIN"));
    fechas->addRow(QStringLiteral("Pago:"), fecha(configuracion, "PE_FEC_PAG"));
    QFormLayout *asistencia = perGrupo("Fechas de asistencia", configuracion, c1);
    asistencia->addRow(QStringLiteral("Del:"), fecha(configuracion, "PE_ASI_INI"));
    asistencia->addRow(QStringLiteral("al:"), fecha(configuracion, "PE_ASI_FIN"));
    QFormLayout *dias = perGrupo("Días", configuracion, c1);
    dias->addRow(QString::fromUtf8("Esta Nómina:"), numero(configuracion, "PE_DIAS"));
    dias->addRow(QStringLiteral("Acumulados en Mes:"), numero(configuracion, "PE_DIAS_AC"));
    dias->addRow(QStringLiteral("de:"), numero(configuracion, "PE_DIA_MES"));
    dias->addRow(QStringLiteral("Calendario:"), marca(configuracion, "PE_CAL"));
    QFormLayout *acumulados = perGrupo("Acumulados", configuracion, c2);
    acumulados->addRow(QString::fromUtf8("Período en el Mes:"), numero(configuracion, "PE_POS_MES"));
    acumulados->addRow(QStringLiteral("de:"), numero(configuracion, "PE_PER_MES"));
    // The period's number again.
    auto *enElAnio = new QLabel(configuracion);
    enElAnio->setObjectName(QStringLiteral("lbNumeroAnio"));
    acumulados->addRow(QString::fromUtf8("Período en el Año:"), enElAnio);
    acumulados->addRow(QStringLiteral("de:"), numero(configuracion, "PE_PER_TOT"));
    // With offset 1 the first entry, at position 0, is stored as month 1, and the thirteenth, at
    // position 12, as 13. The checks on PE_MES in alCambiarCampo and aplicaEstado count on this
    // numbering.
    acumulados->addRow(QStringLiteral("Acumula a:"), lista(configuracion, "PE_MES", ListasFijas::lfMes13, 1));
    QFormLayout *fonacot = perGrupo("Fonacot", configuracion, c2);
    fonacot->addRow(QString::fromUtf8("Cédula de pago:"),
                    lista(configuracion, "PE_MES_FON", ListasFijas::lfMesesFonacot));
    QFormLayout *opciones = perGrupo("Opciones", configuracion, c2);
    opciones->addRow(QStringLiteral("Descontar Ahorros:"), marca(configuracion, "PE_AHORRO"));
    opciones->addRow(QString::fromUtf8("Descontar Préstamos:"), marca(configuracion, "PE_PRESTAM"));
    opciones->addRow(QString::fromUtf8("Sólo Excepciones:"), marca(configuracion, "PE_SOLO_EX"));
    opciones->addRow(QStringLiteral("Incluir Bajas:"), marca(configuracion, "PE_INC_BAJ"));
    opciones->addRow(QStringLiteral("Debe timbrarse:"), marca(configuracion, "PE_TIM_CHK"));
    m_paginas->addTab(configuracion, QString::fromUtf8("Configuración"));

    auto *totales = new QWidget(m_paginas);
    auto *tRaiz = new QHBoxLayout(totales);
    auto *t1 = new QVBoxLayout();
    auto *t2 = new QVBoxLayout();
    tRaiz->addLayout(t1, 1);
    tRaiz->addLayout(t2, 1);
    QFormLayout *sumas = perGrupo("Totales", totales, t1);
    // Totals are bound like the other fields but are both read-only and disabled, which also keeps
    // them out of m_editables.
    const auto total = [&](QFormLayout *f, const char *etiqueta, const char *campo, MascaraNumerica m) {
        auto *n = new VelaDBNumero(totales);
        n->setMascaraNumerica(m);
        n->setReadOnlyBound(true);
        f->addRow(QString::fromUtf8(etiqueta), muestra(agrega(n, campo)));
    };
    total(sumas, "Empleados:", "PE_NUM_EMP", MascaraNumerica::mnDias);
    total(sumas, "Percepciones:", "PE_TOT_PER", MascaraNumerica::mnPesos);
    total(sumas, "Deducciones:", "PE_TOT_DED", MascaraNumerica::mnPesos);
    total(sumas, "Neto a Pagar:", "PE_TOT_NET", MascaraNumerica::mnPesos);
    t1->addStretch(1);
    QFormLayout *empleados = perGrupo("Empleados", totales, t2);
    total(empleados, "Timbrados:", "PE_TOT_TIM", MascaraNumerica::mnDias);
    total(empleados, "Por timbrar:", "PE_TOT_PTI", MascaraNumerica::mnDias);
    total(empleados, "No se timbran:", "PE_TOT_NTI", MascaraNumerica::mnDias);
    t2->addStretch(1);
    m_paginas->addTab(totales, QStringLiteral("Totales"));

    auto *bitacora = new QWidget(m_paginas);
    auto *bForma = new QFormLayout(bitacora);
    auto *modifico = new QLabel(bitacora);
    modifico->setObjectName(QStringLiteral("lbModifico"));
    bForma->addRow(QString::fromUtf8("Modificó:"), modifico);
    auto *modificado = new VelaDBFecha(bitacora);
    modificado->setMaximumWidth(150);
    bForma->addRow(QStringLiteral("Modificado:"), muestra(agrega(modificado, "PE_FEC_MOD")));
    auto *notas = new MemoTabla(bitacora);
    notas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notas->setReadOnly(true);
    bForma->addRow(QStringLiteral("Notas:"), agrega(notas, "PE_NOTAS"));
    m_agregaNota = new QPushButton(QStringLiteral("Agregar nota"), bitacora);
    m_agregaNota->setObjectName(QStringLiteral("btnAgregarNota"));
    m_agregaNota->setToolTip(QString::fromUtf8("Agregar nota a la bitácora"));
    bForma->addRow(QString(), m_agregaNota);
    bForma->setAlignment(m_agregaNota, Qt::AlignRight);
    m_agregaNota->setFixedWidth(140);
    m_paginas->addTab(bitacora, QString::fromUtf8("Bitácora"));
    setFirstControl(numeroPeriodo);

    // Has to run after all the controls are made, since it reads their enabled state as the mark
    // of what is editable. The notes memo is left out because aplicaEstado gives it a rule of its
    // own: it follows the note button and not the other fields.
    for (QWidget *w : m_controles) {
        if (w->isEnabled() && w != notas) {
            m_editables.push_back(w);
        }
    }
    connect(m_agregaNota, &QPushButton::clicked, this,
            [this] { atrapaError(windowTitle(), [this] { agregarNota(); }); });
    // A null field in this signal stands for a change that is not tied to one field, and
    // alCambiarCampo answers it by recomputing the whole state.
    connect(dataSource(), &DataSource::dataChanged, this,
            [this](const Field *campo) { alCambiarCampo(campo); });
    resize(720, 560);
}

EditCatPeriodos::~EditCatPeriodos()
{
    // The connection would otherwise last until the QObject base is destroyed, when this class's
    // members are already gone. Cutting it here keeps a late signal from running alCambiarCampo on
    // them.
    disconnect(dataSource(), nullptr, this, nullptr);
}

QWidget *EditCatPeriodos::agrega(QWidget *w, const char *campo)
{
    w->setObjectName(QString::fromLatin1(campo));
    m_controles.push_back(w);
    return w;
}

QWidget *EditCatPeriodos::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// The data set is given to the source before the controls are bound to it, and the state is
// applied last because it reads the current row.
void EditCatPeriodos::conectaDatos()
{
    VelaLookupDataSet &periodo = m_dm.cdsPeriodo();
    dataSource()->setDataSet(&periodo);
    enlazaControlesPorNombre(m_controles, dataSource());
    aplicaEstado();
}

// The dialog can be shown more than once, so each showing goes back to the first page and works
// out the enabled controls again for the row it now has.
void EditCatPeriodos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
    aplicaEstado();
}

// Reacts to changes in the row. m_aplicando is set around the writes made here, so a change
// signalled by one of them returns at once and does not start the rules again.
void EditCatPeriodos::alCambiarCampo(const Field *campo)
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || m_aplicando) {
        return;
    }
    if (campo == nullptr) {
        aplicaEstado();
        return;
    }
    const QString nombre = campo->fieldName();
    if (nombre == QLatin1String("PE_MES")) {
        // The Fonacot month follows the accumulation month; "Mes 13" has none.
        const int mes = campo->asInteger();
        // The dependent month is written only while the row is being edited; merely displaying a
        // row must not alter it. Month 5 gives 5, while 13, or 0 for an empty field, gives 0.
        if (ds->isEditing()) {
            m_aplicando = true;
            PeriodosCatalogos::asignarPeMesFon(m_dm, mes >= 1 && mes <= 12 ? mes : 0);
            m_aplicando = false;
        }
        aplicaEstado();
    } else if ((nombre == QLatin1String("PE_FEC_INI") || nombre == QLatin1String("PE_FEC_FIN")) &&
               ds->isEditing()) {
        m_aplicando = true;
        // Either date recalculates the days from both, replacing a number typed before. Days typed
        // afterwards stay until one of the dates changes again.
        ds->field(QStringLiteral("PE_DIAS"))
            .setAsInteger(diasDePeriodo(ds->field(QStringLiteral("PE_FEC_INI")).asDateTime(),
                                        ds->field(QStringLiteral("PE_FEC_FIN")).asDateTime()));
        m_aplicando = false;
    } else if (nombre == QLatin1String("PE_NUMERO") || nombre == QLatin1String("PE_STATUS") ||
               nombre == QLatin1String("PE_TIMBRO")) {
        aplicaEstado();
    }
}

void EditCatPeriodos::aplicaEstado()
{
    ClientDataSet *ds = dataSource()->dataSet();
    const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty();
    // Gives 0 when there is no active row or the data set lacks the field, so the rules below need
    // no null checks.
    const auto entero = [&](const char *campo) {
        const Field *f = hay ? ds->findField(QString::fromLatin1(campo)) : nullptr;
        return f == nullptr ? 0 : f->asInteger();
    };
    const int timbro = entero("PE_TIMBRO");
    const int status = entero("PE_STATUS");
    // Stamping values 0 and 7 both count as not stamped. For example, PE_TIMBRO 7 with PE_STATUS 4
    // is open, 0 with 5 is posted, and 3 with any status is neither, which closes every editable
    // control and the notes.
    const bool sinTimbrar = timbro == 0 || timbro == 7;
    const bool abierto = sinTimbrar && status < 5;
    // A posted payroll keeps only its stamping flag and its notes open.
    const bool afectada = sinTimbrar && (status == 5 || status == 6);
    for (QWidget *w : m_editables) {
        w->setEnabled(abierto || (afectada && w->objectName() == QLatin1String("PE_TIM_CHK")));
    }
    m_agregaNota->setEnabled(abierto || afectada);
    if (QWidget *notas = control(QStringLiteral("PE_NOTAS"))) {
        notas->setEnabled(abierto || afectada);
    }
    if (auto *enElAnio = findChild<QLabel *>(QStringLiteral("lbNumeroAnio"))) {
        enElAnio->setText(hay ? QString::number(entero("PE_NUMERO")) : QString());
    }
    // The rules for PE_CAL and PE_MES_FON below set their controls outright, so they must run
    // after the general loop and only for an open period; otherwise they could enable a control
    // the loop has just closed.
    if (!abierto) {
        return;
    }
    // The session's functions are optional, and without globalEntero the limit is 0, which means
    // no limit. With a limit of 200, period 199 can edit PE_CAL and period 200 cannot. Both
    // controls are used without a null check, so the constructor has to keep registering them
    // under these names.
    const auto &sesion = PeriodosCatalogos::estado(m_dm).sesion;
    const int primerEspecial =
        sesion.globalEntero ? sesion.globalEntero(PeriodosCatalogos::kGlobalPrimerEspecial) : 0;
    control(QStringLiteral("PE_CAL"))
        ->setEnabled(primerEspecial <= 0 || entero("PE_NUMERO") < primerEspecial);
    control(QStringLiteral("PE_MES_FON"))->setEnabled(entero("PE_MES") != 13);
    if (auto *modifico = findChild<QLabel *>(QStringLiteral("lbModifico"))) {
        const int usuario = entero("US_CODIGO");
        modifico->setText(usuario == 0 ? QString()
                          : sesion.nombreUsuario
                              ? QStringLiteral("%1 = %2").arg(usuario).arg(sesion.nombreUsuario(usuario))
                              : QString::number(usuario));
    }
}

// Returns true once the note is in PE_NOTAS, with the row left in edit and not yet saved. Without
// a row, or when the note dialog is cancelled, it returns false and changes nothing;
// escribirCambios relies on that to stop the save.
bool EditCatPeriodos::agregarNota()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        return false;
    }
    EditCapturaNota dialogo(this);
    dialogo.nota()->clear();
    dialogo.nota()->setFocus();
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    // The edit starts only after the note is accepted, so cancelling does not leave an untouched
    // row in edit. When called from escribirCambios the row is already being edited or inserted.
    if (!ds->isEditing()) {
        ds->edit();
    }
    const auto &sesion = PeriodosCatalogos::estado(m_dm).sesion;
    const int usuario = ds->field(QStringLiteral("US_CODIGO")).asInteger();
    // The signature carries the day the note was written.
    const DateTime hoy =
        sesion.ahora ? sesion.ahora() : DateTime::fromQDateTime(QDateTime::currentDateTime());
    // floor drops the time from the day count, so 45000.75 is written as day 45000.
    const QString firma = QStringLiteral("Por %1 = %2, %3")
                              .arg(usuario)
                              .arg(sesion.nombreUsuario ? sesion.nombreUsuario(usuario) : QString())
                              .arg(fechaCorta(DateTime(std::floor(hoy.days()))));
    const QString anteriores = ds->field(QStringLiteral("PE_NOTAS")).asString();
    // The newest note goes on top: its text, the signature, a separator line and then the earlier
    // notes, if any. Earlier text is carried over whole, so the field grows with each note.
    QStringList lineas{dialogo.texto(), firma, QString::fromLatin1(kSeparador)};
    if (!anteriores.isEmpty()) {
        lineas.append(anteriores);
    }
    ds->field(QStringLiteral("PE_NOTAS")).setAsString(lineas.join(QLatin1Char('\n')));
    return true;
}

void EditCatPeriodos::escribirCambios()
{
    ClientDataSet *ds = dataSource()->dataSet();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    // Only a row in edit or insert has something to write; in another state the call ends without
    // reaching the base dialog.
    const DataSetState estado = ds->state();
    if (estado != DataSetState::Edit && estado != DataSetState::Insert) {
        return;
    }
    const QString debeTimbrar = ds->field(QStringLiteral("PE_TIM_CHK")).asString();
    // An edited row needs no note while its flag equals the one kept in the module's state. A new
    // row has no earlier value, so it is measured against "S": inserting with "S" saves directly,
    // and inserting with "N" asks for a note.
    const bool sinNota = estado == DataSetState::Edit
                             ? debeTimbrar == PeriodosCatalogos::estado(m_dm).debeTimbrarPeriodo
                             : debeTimbrar == QLatin1String("S");
    if (sinNota) {
        BaseEdicion::escribirCambios();
        return;
    }
    // A change of the stamping flag is saved only with its reason, and then the dialog closes.
    if (!agregarNota()) {
        return;
    }
    BaseEdicion::escribirCambios();
    // The base write may leave the row in edit or with changes pending, and then the dialog stays
    // open. It closes only when neither is left, so reject() has no unsaved change to lose.
    if (ds->changeCount() == 0 && !ds->isEditing()) {
        reject();
    }
}

} // namespace cardo

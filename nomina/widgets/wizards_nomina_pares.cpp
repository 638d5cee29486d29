/*
 * Builds and drives three wizards that work on pairs of payroll periods: copy one to another,
 * calculate differences into a third, and cancel a past one. A table keyed by process number
 * supplies the texts, and the nominas_par functions build, fill and check the controls that the
 * wizards share. Each constructor creates the controls and proposes the active period. Moving
 * forward runs the checks of the page being left, and cargaParametros then writes the control
 * values under the parameter names the process receives. Copy and cancellation use the same
 * launcher and differ by the CancelarNomina flag.
 */
#include "nomina/widgets/wizards_nomina_pares.h"

#include "foundation/client_tools.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/text_utils.h"
#include "process/arrancadores_procesos.h"
#include "session/dm_cliente.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/vela_key_combo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kParTipoInvalido = "El tipo de nómina es invalido";
// Copy and differences refuse equal payrolls with this text; cancellation passes the next one,
// which differs only in its capitals. revisaCopia takes the text as an argument for that reason.
const char *const kParIgualesCopia = "¡ La Nómina Nueva debe ser diferente a la Nómina Original !";
const char *const kParIgualesCancela = "¡ La Nómina Nueva Debe Ser Diferente A La Nómina Original !";
const char *const kParDifOriginal = "¡ La Nómina de Diferencias debe ser diferente a la Nómina Original !";
const char *const kParDifNueva = "¡ La Nómina de Diferencias debe ser diferente a la Nómina Nueva !";
const char *const kParOriginalNoDefinida = "¡ El Período de la Nómina Original no está definido !";
const char *const kParOriginalStatus = "¡ La Nómina Original debe estar por lo menos calculada totalmente !";
const char *const kParNuevaNoDefinida = "¡ El Período de la Nómina Nueva no Está definido !";
const char *const kParNuevaStatus = "¡ La Nómina Nueva debe estar por lo menos calculada totalmente !";
const char *const kParNuevaAfectada = "¡ La Nómina Nueva ya fué afectada, no se puede reemplazar !";
const char *const kParDiferenciasNoDefinida = "¡ El Período de la Nómina de Diferencias no está definido !";
const char *const kParDiferenciasStatus = "¡ La Nómina de Diferencias no debe estar afectada !";
const char *const kParConceptoInicial = "El Concepto Inicial no es un número";
const char *const kParConceptoFinal = "El Concepto Final no es un número";
const char *const kParConceptoOrden = "El Concepto Inicial Debe Ser Menor o Igual al Concepto Final";
const char *const kParConceptoLista = "La lista de conceptos no es válida";
const char *const kParBuscaHint = "Búsqueda de catálogo de Conceptos";
// Field name, with its table alias, that the concept expression filters on. The query that
// receives the expression has to expose the alias M1.
const char *const kParCampoConcepto = "M1.CO_NUMERO";
// Period statuses are compared by order, not by equality. A copy target is refused from 5 upwards,
// so 4 is still accepted; the differences checks split at 4.
const int kParAfectadaParcial = 5;
const int kParCalculadaTotal = 4;

// Fixed data of one wizard. The process number is the search key, objeto becomes the widget's
// object name, ayuda is stored as the dynamic property "ayuda", and advertencia is put on the
// warning label when the wizard is shown. Strings with accents are read as UTF-8, so this source
// must stay in that encoding.
struct ParFila
{
    int proceso;
    const char *objeto;
    const char *caption;
    int ayuda;
    const char *titulo;
    const char *descripcion;
    const char *advertencia;
    const char *arrancador;
};

const ParFila kParFilas[] = {
    {60, "WizNomCopiar", "Copiar una Nómina hacia otro período", 33419, "Copiar nómina",
     "Proceso que realiza la copia de un periodo de nómina hacia otro. Se utiliza para el pago de "
     "retroactivos "
     "por medio de la diferencia entre dos periodos de nómina.",
     "Al aplicar el proceso se borrarán todos los registros de la nómina destino.", "CopiarNomina"},
    {61, "WizNomCalcularDiferencias", "Calcular Diferencias Entre Dos Nóminas", 33420,
     "Calcular diferencias entre dos nóminas",
     "Este proceso compara los montos de uno o más conceptos entre 2 nóminas y deposita las diferencias en "
     "una "
     "tercer nómina.",
     "El proceso calcula las diferencias de los conceptos para los empleados seleccionados y las registra "
     "como "
     "una excepción en la nómina de diferencias.",
     "CalcularDiferencias"},
    {27, "WizNomCancelar", "Cancelar Nóminas Pasadas", 33414, "Cancelar nóminas pasadas",
     "Este proceso cancela los montos de una nómina afectada para un grupo de empleados.",
     "El proceso depositará las excepciones en la nómina de cancelación para los empleados seleccionados. "
     "Para "
     "que tenga efecto en los acumulados, esta nómina se deberá afectar.",
     "CopiarNomina"},
};

// Linear search by process number; the returned reference points into the static table, so it
// stays valid for the whole run. An unknown number throws, so callers never receive an empty row.
const ParFila &parFila(int proceso)
{
    for (const ParFila &f : kParFilas) {
        if (f.proceso == proceso) {
            return f;
        }
    }
    throw Error(QStringLiteral("El proceso %1 no compara nóminas").arg(proceso));
}

QSpinBox *parEntero(const char *nombre, QWidget *padre)
{
    auto *spin = new QSpinBox(padre);
    spin->setObjectName(QString::fromLatin1(nombre));
    // The spin box itself keeps years and numbers within 0 to 9999, so the checks only compare
    // values and never test their range. Zero is enterable and is what propone leaves in the
    // payroll numbers the user still has to choose.
    spin->setRange(0, 9999);
    spin->setMinimumWidth(90);
    return spin;
}

// Creates a titled box with its year and number fields and hands both back through the pointer
// references, which lets crea store them straight in NominasPar. The box is the parent of both
// fields, so they are destroyed with it.
QGroupBox *parGrupo(const char *titulo, const char *nombre, QSpinBox *&year, QSpinBox *&numero,
                    const char *nombreYear, const char *nombreNumero, QWidget *padre)
{
    auto *grupo = new QGroupBox(QString::fromUtf8(titulo), padre);
    grupo->setObjectName(QString::fromLatin1(nombre));
    auto *forma = new QFormLayout(grupo);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forma->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    year = parEntero(nombreYear, grupo);
    numero = parEntero(nombreNumero, grupo);
    forma->addRow(QString::fromUtf8("&Año:"), year);
    forma->addRow(QString::fromUtf8("&Número:"), numero);
    return grupo;
}

// Reuses the page's vertical layout if it already has one, since a Qt widget holds a single
// layout; otherwise it installs one with margins. The page must therefore come with no layout or
// with a QVBoxLayout.
QVBoxLayout *parCuerpo(QWidget *pagina)
{
    if (auto *cuerpo = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        return cuerpo;
    }
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    return cuerpo;
}

// Adds the readable counterpart of parParametros: the type goes in by its name from the client's
// list instead of its key. Without a client the name is left empty, while the years and numbers
// are still written.
void parDescripcionesPar(VelaParams &d, const NominasPar &n, DmCliente *cliente)
{
    const int tipo = n.tipo->llaveEntero();
    d.addString(QString::fromUtf8("Tipo de Nómina"),
                cliente != nullptr ? valorDeListaPorCodigo(cliente->listaTipoPeriodo(), tipo) : QString());
    d.addInteger(QString::fromUtf8("Nómina Original año"), n.yearOriginal->value());
    d.addInteger(QString::fromUtf8("Nómina Original número"), n.numeroOriginal->value());
    d.addInteger(QString::fromUtf8("Nómina Nueva año"), n.yearNuevo->value());
    d.addInteger(QString::fromUtf8("Nómina Nueva número"), n.numeroNuevo->value());
}

// These names are the contract with the launched process, for both copy and differences, so
// renaming one here means changing the receiving side too. One type covers both payrolls.
void parParametros(VelaParams &p, const NominasPar &n)
{
    p.addInteger(QStringLiteral("Tipo"), n.tipo->llaveEntero());
    p.addInteger(QStringLiteral("YearOriginal"), n.yearOriginal->value());
    p.addInteger(QStringLiteral("NumeroOriginal"), n.numeroOriginal->value());
    p.addInteger(QStringLiteral("YearNuevo"), n.yearNuevo->value());
    p.addInteger(QStringLiteral("NumeroNuevo"), n.numeroNuevo->value());
}

void parTextos(CxBaseWizard &w, const ParFila &fila)
{
    w.setObjectName(QString::fromLatin1(fila.objeto));
    w.setWindowTitle(QString::fromUtf8(fila.caption));
    w.setProperty("ayuda", fila.ayuda);
    w.setEncabezado(w.paginaParametros(), QString::fromUtf8(fila.titulo),
                    QString::fromUtf8(fila.descripcion));
}

} // namespace

// ---- The parts of the three ----

NominasPar nominas_par::crea(QWidget *pagina, bool diferencias)
{
    // All pointers start null. Without differences the last two stay null, which propone tests
    // before using them; other code reads them only in process 61.
    NominasPar n;
    auto *caja = new QWidget(pagina);
    auto *v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    auto *tipoFila = new QWidget(caja);
    auto *forma = new QFormLayout(tipoFila);
    forma->setContentsMargins(0, 0, 0, 0);
    n.tipo = new VelaKeyCombo(tipoFila);
    n.tipo->setObjectName(QStringLiteral("TipoNomina"));
    n.tipo->setMinimumWidth(220);
    n.tipo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    forma->addRow(QString::fromUtf8("&Tipo de Nómina:"), n.tipo);
    v->addWidget(tipoFila);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(parGrupo(" Nómina Original ", "GBOriginal", n.yearOriginal, n.numeroOriginal,
                               "YearOriginal", "NumeroOriginal", caja));
    grupos->addWidget(parGrupo(diferencias ? " Nómina Nueva  " : " Nómina Nueva ", "GBNueva", n.yearNuevo,
                               n.numeroNuevo, "YearNuevo", "NumeroNuevo", caja));
    if (diferencias) {
        grupos->addWidget(parGrupo(" Guardar Diferencias En Nómina ", "GBDiferencias", n.yearDiferencias,
                                   n.numeroDiferencias, "YearDiferencias", "NumeroDiferencias", caja));
    }
    v->addLayout(grupos);
    QVBoxLayout *cuerpo = parCuerpo(pagina);
    cuerpo->addWidget(caja);
    cuerpo->addStretch(1);
    return n;
}

// Example: with period 10 of 2024 active, the original becomes 2024/10 and the new and differences
// payrolls become 2024/0. Left untouched in process 61, those last two are equal and
// revisaDiferencias refuses them, so the user has to choose. Without a client nothing is proposed.
void nominas_par::propone(NominasPar &n, DmCliente *cliente)
{
    if (cliente == nullptr) {
        return;
    }
    const DatosPeriodo activo = cliente->getDatosPeriodoActivo();
    n.tipo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    n.tipo->setLlaveEntero(activo.tipo);
    // The differences year is null in copy and cancellation, hence the test inside the loop.
    for (QSpinBox *year : {n.yearOriginal, n.yearNuevo, n.yearDiferencias}) {
        if (year != nullptr) {
            year->setValue(activo.year);
        }
    }
    n.numeroOriginal->setValue(activo.numero);
    n.numeroNuevo->setValue(0);
    if (n.numeroDiferencias != nullptr) {
        n.numeroDiferencias->setValue(0);
    }
}

bool nominas_par::revisaCopia(CxBaseWizard &w, const NominasPar &n, const ContextoWizardsPares &c,
                              const char *iguales)
{
    // The type goes first because the period lookup below uses its key.
    if (n.tipo->currentIndex() < 0) {
        return w.errorEnControl(QString::fromUtf8(kParTipoInvalido), n.tipo);
    }
    // Year and number are enough to compare, as both payrolls share the one type. 2024/10 against
    // 2023/10 passes; 2024/10 against 2024/10 is refused.
    if (n.yearOriginal->value() == n.yearNuevo->value() &&
        n.numeroOriginal->value() == n.numeroNuevo->value()) {
        return w.errorEnControl(QString::fromUtf8(iguales), n.numeroNuevo);
    }
    // The copy replaces every record of the new payroll: it must exist and not be posted.
    if (c.buscaPeriodo) {
        const CursorEspera espera;
        int status = 0;
        // The lookup answers whether the period exists and fills status, which is read only after
        // it returned true. When the context has no lookup function, this whole block is skipped
        // and the move is allowed.
        if (!c.buscaPeriodo(n.yearNuevo->value(), n.numeroNuevo->value(), n.tipo->llaveEntero(), status)) {
            return w.errorEnControl(QString::fromUtf8(kParNuevaNoDefinida), n.numeroNuevo);
        }
        if (status >= kParAfectadaParcial) {
            return w.errorEnControl(QString::fromUtf8(kParNuevaAfectada), n.numeroNuevo);
        }
    }
    return true;
}

// ---- Copiar y Calcular Diferencias ----

WizNomPares::WizNomPares(int proceso, const ContextoWizardsPares &contexto, QWidget *parent)
    : WizNomBasico(contexto.nomina.proceso, parent)
    , m_proceso(proceso)
    , m_contexto(contexto)
{
    const ParFila &fila = parFila(proceso);
    // Process 27 is in the table, so parFila accepts it; it has to be turned away here because
    // WizNomCancelar handles it.
    if (proceso == 27) {
        throw Error(QStringLiteral("La cancelación de nóminas tiene su propio asistente"));
    }
    parTextos(*this, fila);
    setArrancador(fila.arrancador);
    const bool diferencias = proceso == 61;
    m_nominas = nominas_par::crea(paginaParametros(), diferencias);
    setParametrosControl(m_nominas.tipo);
    // Only process 61 gets the concepts page. In a copy its pointers stay null, and
    // expresionConceptos and wizardBeforeMove rely on that.
    if (diferencias) {
        m_paginaConceptos = new QWidget;
        m_paginaConceptos->setObjectName(QStringLiteral("Conceptos"));
        auto *grupo = new QGroupBox(QStringLiteral(" Rango de Conceptos "), m_paginaConceptos);
        grupo->setObjectName(QStringLiteral("GBConceptos"));
        auto *rejilla = new QGridLayout(grupo);
        m_rbTodos = new QRadioButton(QStringLiteral("&Todos"), grupo);
        m_rbTodos->setObjectName(QStringLiteral("RBTodosConcepto"));
        m_rbRango = new QRadioButton(QStringLiteral("&Rango"), grupo);
        m_rbRango->setObjectName(QStringLiteral("RBRangoConcepto"));
        m_rbLista = new QRadioButton(QStringLiteral("&Lista"), grupo);
        m_rbLista->setObjectName(QStringLiteral("RBListaConcepto"));
        const auto edit = [grupo](const char *nombre) {
            auto *e = new QLineEdit(grupo);
            e->setObjectName(QString::fromLatin1(nombre));
            e->setMaxLength(255);
            return e;
        };
        const auto boton = [grupo](const char *nombre) {
            auto *b = new QPushButton(QStringLiteral("..."), grupo);
            b->setObjectName(QString::fromLatin1(nombre));
            b->setToolTip(QString::fromUtf8(kParBuscaHint));
            b->setAutoDefault(false);
            b->setFixedWidth(28);
            return b;
        };
        m_eInicial = edit("EInicialConcepto");
        m_eFinal = edit("EFinalConcepto");
        m_eLista = edit("EListaConcepto");
        m_bInicial = boton("BInicialConcepto");
        m_bFinal = boton("BFinalConcepto");
        m_bLista = boton("BListaConcepto");
        rejilla->addWidget(m_rbTodos, 0, 0);
        rejilla->addWidget(m_rbRango, 1, 0);
        rejilla->addWidget(new QLabel(QStringLiteral("Inicial:"), grupo), 1, 1);
        rejilla->addWidget(m_eInicial, 1, 2);
        rejilla->addWidget(m_bInicial, 1, 3);
        rejilla->addWidget(new QLabel(QStringLiteral("Final:"), grupo), 1, 4);
        rejilla->addWidget(m_eFinal, 1, 5);
        rejilla->addWidget(m_bFinal, 1, 6);
        rejilla->addWidget(m_rbLista, 2, 0);
        rejilla->addWidget(m_eLista, 2, 2, 1, 4);
        rejilla->addWidget(m_bLista, 2, 6);
        QVBoxLayout *cuerpo = parCuerpo(m_paginaConceptos);
        cuerpo->addWidget(grupo);
        cuerpo->addStretch(1);
        agregaPaginaAntesDeFiltros(m_paginaConceptos, QStringLiteral("Rango de conceptos"),
                                   QStringLiteral("Seleccione los parámetros del rango de conceptos."));
        // Checked before the signals are connected, so this does not trigger habilitaConceptos;
        // the explicit call after the connections sets the initial enabled state.
        m_rbTodos->setChecked(true);
        for (QRadioButton *rb : {m_rbTodos, m_rbRango, m_rbLista}) {
            // Changing the choice emits toggled twice, once for the button switched off and once
            // for the one switched on. habilitaConceptos derives everything from the current
            // state, so running it twice does no harm.
            connect(rb, &QRadioButton::toggled, this, [this] { habilitaConceptos(); });
        }
        connect(m_bInicial, &QPushButton::clicked, this, [this] { buscaEn(m_eInicial, false); });
        connect(m_bFinal, &QPushButton::clicked, this, [this] { buscaEn(m_eFinal, false); });
        connect(m_bLista, &QPushButton::clicked, this, [this] { buscaEn(m_eLista, true); });
        habilitaConceptos();
    }
    // Runs last because it writes into the controls that crea has built.
    nominas_par::propone(m_nominas, contexto.nomina.proceso.cliente);
}

void WizNomPares::showEvent(QShowEvent *event)
{
    // The concepts source is connected on first need, and only for differences. A failure is
    // reported without a control to focus, and the wizard is still shown.
    if (m_proceso == 61 && m_contexto.nomina.conceptos != nullptr &&
        !m_contexto.nomina.conceptos->isActive()) {
        try {
            m_contexto.nomina.conceptos->conectar();
        } catch (const Error &error) {
            errorEnControl(error.message(), nullptr);
        }
    }
    WizNomBasico::showEvent(event);
    // The key is read before the list is loaded again and put back afterwards, so the type the
    // user or propone selected is kept.
    const int tipo = m_nominas.tipo->llaveEntero();
    m_nominas.tipo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    m_nominas.tipo->setLlaveEntero(tipo);
    // Set after the base class has handled the event, so this text is the one that remains on the
    // label.
    advertencia()->setText(QString::fromUtf8(parFila(m_proceso).advertencia));
}

// Enables only the fields of the chosen option. Disabled fields keep their text, but
// expresionConceptos ignores it because it looks at the radio buttons first.
void WizNomPares::habilitaConceptos()
{
    const bool rango = m_rbRango->isChecked();
    const bool lista = m_rbLista->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_eInicial), static_cast<QWidget *>(m_eFinal),
                       static_cast<QWidget *>(m_bInicial), static_cast<QWidget *>(m_bFinal)}) {
        w->setEnabled(rango);
    }
    m_eLista->setEnabled(lista);
    m_bLista->setEnabled(lista);
}

// Offers the field's current text to the concept search and stores the number it gives back; a
// cancelled or absent search leaves the field as it was. With agrega the number is appended:
// "10,20" and a result of 35 become "10,20,35". An empty list, or a field of the range, simply
// takes the number.
void WizNomPares::buscaEn(QLineEdit *edit, bool agrega)
{
    QString numero = edit->text().trimmed();
    if (!m_contexto.nomina.buscaConcepto || !m_contexto.nomina.buscaConcepto(QString(), numero)) {
        return;
    }
    edit->setText(agrega && !edit->text().isEmpty() ? edit->text() + u',' + numero : numero);
}

QString WizNomPares::expresionConceptos() const
{
    // A copy has no concepts page, so there is no radio button to ask and no filter.
    if (m_rbRango == nullptr) {
        return QString();
    }
    const QString campo = QString::fromLatin1(kParCampoConcepto);
    QString expresion;
    if (m_rbRango->isChecked()) {
        expresion = filtroRangoParentesis(campo, m_eInicial->text().trimmed(), m_eFinal->text().trimmed());
    } else if (m_rbLista->isChecked()) {
        expresion = filtroLista(campo, m_eLista->text().trimmed());
    }
    // The outer parentheses keep the filter as one unit when it is joined with other conditions.
    // With all concepts chosen nothing was built, and the result stays empty rather than becoming
    // "()".
    return expresion.isEmpty() ? QString() : u'(' + expresion + u')';
}

// Checks only the option that is selected, and accepts empty fields. An empty bound leaves the
// range open as far as this check goes, and all concepts always passes.
bool WizNomPares::revisaConceptos()
{
    // Only integers reach the expression: the bounds one number each, the list numbers and commas.
    const auto entero = [](const QString &texto) {
        bool ok = false;
        texto.toInt(&ok);
        return texto.isEmpty() || ok;
    };
    if (m_rbRango->isChecked()) {
        const QString inicial = m_eInicial->text().trimmed();
        const QString final = m_eFinal->text().trimmed();
        if (!entero(inicial)) {
            return errorEnControl(QString::fromUtf8(kParConceptoInicial), m_eInicial);
        }
        if (!entero(final)) {
            return errorEnControl(QString::fromUtf8(kParConceptoFinal), m_eFinal);
        }
        // The order matters only when both bounds are given: 200 to 100 is refused, while 100 to
        // 100 selects a single concept and passes.
        if (!inicial.isEmpty() && !final.isEmpty() && final.toInt() < inicial.toInt()) {
            return errorEnControl(QString::fromUtf8(kParConceptoOrden), m_eInicial);
        }
    } else if (m_rbLista->isChecked()) {
        const QString texto = m_eLista->text().trimmed();
        QStringList items;
        // Besides the split into integers, an empty element is refused, as in "10,,20"; QString()
        // compares equal to any empty string in the list.
        if (!texto.isEmpty() && (!listaEnterosDelimitada(u',', texto, items) || items.contains(QString()))) {
            return errorEnControl(QString::fromUtf8(kParConceptoLista), m_eLista);
        }
    }
    return true;
}

// Looks up one period and tests its status against 4, in the direction given by bajoCuatro. True
// refuses anything below 4, as the original and new payrolls need; false refuses 4 and above, as
// the differences payroll needs. Status 4 thus passes in the first case and fails in the second.
// The parameter status is the message to show, while estado holds the value found.
bool WizNomPares::revisaPeriodo(QSpinBox *year, QSpinBox *numero, const char *noDefinido, const char *status,
                                bool bajoCuatro, QWidget *foco)
{
    int estado = 0;
    // Without a lookup function the period counts as not defined and the move is refused, whereas
    // revisaCopia skips its lookup in that situation.
    if (!m_contexto.buscaPeriodo ||
        !m_contexto.buscaPeriodo(year->value(), numero->value(), m_nominas.tipo->llaveEntero(), estado)) {
        return errorEnControl(QString::fromUtf8(noDefinido), foco);
    }
    if (bajoCuatro ? estado < kParCalculadaTotal : estado >= kParCalculadaTotal) {
        return errorEnControl(QString::fromUtf8(status), foco);
    }
    return true;
}

// Does the comparisons between controls first and the period lookups last. The three payrolls must
// differ pairwise; since they share the type, year and number decide it.
bool WizNomPares::revisaDiferencias()
{
    const CursorEspera espera;
    const NominasPar &n = m_nominas;
    if (n.tipo->currentIndex() < 0) {
        return errorEnControl(QString::fromUtf8(kParTipoInvalido), n.tipo);
    }
    const auto igual = [](QSpinBox *y1, QSpinBox *n1, QSpinBox *y2, QSpinBox *n2) {
        return y1->value() == y2->value() && n1->value() == n2->value();
    };
    if (igual(n.yearOriginal, n.numeroOriginal, n.yearNuevo, n.numeroNuevo)) {
        return errorEnControl(QString::fromUtf8(kParIgualesCopia), n.yearNuevo);
    }
    if (igual(n.yearOriginal, n.numeroOriginal, n.yearDiferencias, n.numeroDiferencias)) {
        return errorEnControl(QString::fromUtf8(kParDifOriginal), n.yearDiferencias);
    }
    if (igual(n.yearNuevo, n.numeroNuevo, n.yearDiferencias, n.numeroDiferencias)) {
        return errorEnControl(QString::fromUtf8(kParDifNueva), n.yearDiferencias);
    }
    // The && chain stops at the first refusal, so the user gets one message at a time and the
    // remaining periods are not looked up.
    return revisaPeriodo(n.yearOriginal, n.numeroOriginal, kParOriginalNoDefinida, kParOriginalStatus, true,
                         n.numeroOriginal) &&
           revisaPeriodo(n.yearNuevo, n.numeroNuevo, kParNuevaNoDefinida, kParNuevaStatus, true,
                         n.numeroNuevo) &&
           revisaPeriodo(n.yearDiferencias, n.numeroDiferencias, kParDiferenciasNoDefinida,
                         kParDiferenciasStatus, false, n.numeroDiferencias);
}

// Validates only when going forward, so the user can always step back from a page with wrong
// values. On pages other than these two, canMove keeps the value it came with.
void WizNomPares::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        canMove = m_proceso == 61 ? revisaDiferencias()
                                  : nominas_par::revisaCopia(*this, m_nominas, m_contexto, kParIgualesCopia);
    } else if (actual == m_paginaConceptos) {
        canMove = revisaConceptos();
    }
}

void WizNomPares::cargaParametros()
{
    // The base class fills its parameters first and the ones of this wizard are added to the same
    // lists.
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    parParametros(p, m_nominas);
    DmCliente *cliente = contexto().cliente;
    parDescripcionesPar(descripciones(), m_nominas, cliente);
    if (m_proceso == 61) {
        p.addInteger(QStringLiteral("YearDiferencias"), m_nominas.yearDiferencias->value());
        p.addInteger(QStringLiteral("NumeroDiferencias"), m_nominas.numeroDiferencias->value());
        const QString conceptos = expresionConceptos();
        // Sent even when empty, which stands for all concepts; the readable description gets the
        // entry only when there is a filter to show.
        p.addString(QStringLiteral("Conceptos"), conceptos);
        descripciones().addInteger(QString::fromUtf8("Nómina Diferencias año"),
                                   m_nominas.yearDiferencias->value());
        descripciones().addInteger(QString::fromUtf8("Nómina Diferencias número"),
                                   m_nominas.numeroDiferencias->value());
        if (!conceptos.isEmpty()) {
            descripciones().addString(QStringLiteral("Conceptos"), conceptos);
        }
    } else {
        // Tells the shared launcher to make a plain copy; WizNomCancelar sends true under the same
        // name.
        p.addBoolean(QStringLiteral("CancelarNomina"), false);
    }
}

bool WizNomPares::ejecutarWizard()
{
    // What goes out is checked again right before the start.
    if (m_proceso == 61 && !revisaConceptos()) {
        throw Error(QString::fromUtf8(kParConceptoLista));
    }
    return WizNomBasico::ejecutarWizard();
}

// ---- Cancelar Nóminas Pasadas ----

WizNomCancelar::WizNomCancelar(const ContextoWizardsPares &contexto, QWidget *parent)
    : WizNomBasico(contexto.nomina.proceso, parent)
    , m_contexto(contexto)
{
    parTextos(*this, parFila(27));
    // The launcher name is written here and not taken from the table row, so a change to that
    // row's arrancador has to be repeated here.
    setArrancador("CopiarNomina");
    m_nominas = nominas_par::crea(paginaParametros(), false);
    setParametrosControl(m_nominas.tipo);
    nominas_par::propone(m_nominas, contexto.nomina.proceso.cliente);
}

void WizNomCancelar::showEvent(QShowEvent *event)
{
    WizNomBasico::showEvent(event);
    // Same sequence as in WizNomPares: remember the key, load the list, restore the key.
    const int tipo = m_nominas.tipo->llaveEntero();
    m_nominas.tipo->setListaFija(ListasFijas::lfTipoPeriodoConfidencial);
    m_nominas.tipo->setLlaveEntero(tipo);
    advertencia()->setText(QString::fromUtf8(parFila(27).advertencia));
}

void WizNomCancelar::wizardBeforeMove(int &, bool &canMove)
{
    // The single own check is on the parameters page: cancellation follows the rules of a copy and
    // changes only the message for equal payrolls.
    if (wizard().adelante() && wizardControl()->currentWidget() == paginaParametros()) {
        canMove = nominas_par::revisaCopia(*this, m_nominas, m_contexto, kParIgualesCancela);
    }
}

void WizNomCancelar::cargaParametros()
{
    WizNomBasico::cargaParametros();
    VelaParams &p = parameterList();
    parParametros(p, m_nominas);
    // The one process parameter, among those added here, that separates a cancellation from a
    // copy; without it the launcher would receive the same set of values as for a copy.
    p.addBoolean(QStringLiteral("CancelarNomina"), true);
    VelaParams &d = descripciones();
    // The description shows the type's key, unlike parDescripcionesPar, which shows its name, so
    // no client is needed here.
    d.addInteger(QStringLiteral("Tipo"), m_nominas.tipo->llaveEntero());
    d.addInteger(QString::fromUtf8("Año Original"), m_nominas.yearOriginal->value());
    d.addInteger(QString::fromUtf8("Número Original"), m_nominas.numeroOriginal->value());
    d.addInteger(QString::fromUtf8("Año Nuevo"), m_nominas.yearNuevo->value());
    d.addInteger(QString::fromUtf8("Número Nuevo"), m_nominas.numeroNuevo->value());
}

} // namespace cardo

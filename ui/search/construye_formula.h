#pragma once

#include "foundation/enumeraciones.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cardo {

class ClientDataSet;
class VelaClientDataSet;

// Where the formula builder takes its lists and its test from; the program sets them once.
struct FuentesFormula final
{
    ClientDataSet *funciones = nullptr;      // DI_NOMBRE, DI_TITULO, DI_CLAVES
    ClientDataSet *globales = nullptr;       // GL_CODIGO, GL_DESCRIP, GL_TIPO
    VelaClientDataSet *parametros = nullptr; // NP_NOMBRE, NP_DESCRIP
    VelaClientDataSet *conceptos = nullptr;  // CO_NUMERO, CO_DESCRIP, CO_TIPO
    // The field chooser: the reference to a dictionary field, empty when none was chosen.
    std::function<QString(int entidad, bool relaciones)> escogeCampo;
    // The server's test of a formula: true when it passes; otherwise formula holds the text to show.
    std::function<bool(QString &formula, int entidad, TipoEvaluador tipo, const QStringList *params)> prueba;
    // Help by keyword and by topic.
    std::function<void(const QString &clave)> ayudaClave;
    std::function<void(int topico)> ayudaTopico;
};

// The formula builder: a memo with buttons that insert references at the caret (a dictionary
// field, a function, a global, a payroll parameter, a concept, an accumulator) and a test by the
// server. With Truncar on the formula is limited to 255 characters and a longer text is offered
// a cut on acceptance.
class ConstruyeFormula : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kLongitudMaxima = 255;

    explicit ConstruyeFormula(QWidget *parent = nullptr);

    static void setFuentes(FuentesFormula fuentes);
    static FuentesFormula &fuentes();

    const QString &formula() const { return m_formula; }
    void setFormula(const QString &formula);
    void setPosCursor(int posicion) { m_posCursor = posicion; }
    int entidadActiva() const { return m_entidad; }
    void setEntidadActiva(int entidad) { m_entidad = entidad; }
    void setTipoEvaluador(TipoEvaluador tipo) { m_tipoEvaluador = tipo; }
    bool truncar() const { return m_truncar; }
    void setTruncar(bool on);
    void setParams(const QStringList *params) { m_params = params; }
    void setRelaciones(bool on) { m_relaciones = on; }

    QPlainTextEdit *memo() const { return m_memo; }
    QPushButton *boton(const char *nombre) const;
    QLabel *okImg() const { return m_okImg; }
    QLabel *errorImg() const { return m_errorImg; }

    // Inserts a reference at the caret (a blank first); a blank reference changes nothing.
    void insertaTexto(const QString &texto);
    void probar();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *creaBoton(const char *nombre, const char *caption, const char *hint, QWidget *parent);
    void escogeFuncion();
    void escogeGlobal();
    void escogeParametro();
    void escogeConcepto();
    void escogeAcumulado();
    void ayuda();

    QString m_formula;
    int m_posCursor = 0;
    int m_entidad = 0;
    TipoEvaluador m_tipoEvaluador = TipoEvaluador::evUsoGeneral;
    bool m_truncar = false;
    int m_maximo = kLongitudMaxima;        // typing limit of the memo; 0 for none
    const QStringList *m_params = nullptr; // not owned
    bool m_relaciones = true;
    QPlainTextEdit *m_memo;
    QLabel *m_okImg;
    QLabel *m_errorImg;
};

// The builder with the cut at 255 characters: the accepted text, or formula when cancelled.
QString construyeFormula(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo);
QString construyeFormulaSinTruncar(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo);
QString construyeFormulaDialogo(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo,
                                bool truncar);
QString construyeFormulaRelaciones(int entidad, const QString &formula, int posCursor, TipoEvaluador tipo,
                                   bool relaciones);
// True when accepted, with the new text in formula.
bool editaFormula(int entidad, QString &formula, int posCursor, TipoEvaluador tipo);
bool editaFormulaParams(int entidad, QString &formula, int posCursor, TipoEvaluador tipo,
                        const QStringList *params);

} // namespace cardo

#pragma once

#include "foundation/currency.h"
#include "foundation/rango_salarial.h"
#include "recursos/widgets/kardex_base.h"

#include <QPointer>

#include <vector>

class QPushButton;

namespace cardo {

class CheckTabla;
class DatosPer;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaSmartListBox;
class VelaSmartLists;

// The salary change ("Cambio de Salario", CAMBIO): the daily salary and the variable-pay average,
// the zone, the IMSS notice date, the salary by tabulator with its range (the customer switch
// only), the fixed perceptions chosen from the catalogue, the previous salaries and the IDSE data.
// What the server computes (integration factor, integrated salary, taxable part, totals) is shown
// as the row holds it; every change of an input clears the factor so that the server computes it
// again. The codes of the chosen perceptions travel with the save (ListaPercepFijas); a chosen
// code that left the catalogue shows "=< Ya no Existe >" and is still sent. A salary lower than
// the one the dialog opened with asks first; Cancel keeps what was typed.
class KardexCambio : public KardexBase
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 31314;

    explicit KardexCambio(DmRecursos &dm, QWidget *parent = nullptr);
    ~KardexCambio() override;

    VelaDBNumero *salario() const { return m_salario; }
    CheckTabla *autoSal() const { return m_autoSal; }
    VelaDBNumero *rango() const { return m_rango; }
    QLabel *semanal() const { return m_semanal; }
    VelaSmartListBox *disponibles() const { return m_disponibles; }
    VelaSmartListBox *escogidos() const { return m_escogidos; }
    VelaSmartLists *listas() const { return m_listas; }
    QPushButton *detalle() const { return m_detalle; }
    QPushButton *recalculo() const { return m_recalculo; }
    VelaDBKeyLookup *tablaSS() const { return m_tablaSS; }
    // The codes of the chosen list, in its order, joined by ",".
    QString codigosEscogidos() const;

protected:
    KardexCambio(DmRecursos &dm, const char *caption, int ayuda, QWidget *parent);
    // The classification that the tabulator uses.
    virtual QString clasificacionKardex() const;
    void conectaMovimiento() override;
    void escribirCambios() override;
    void cancelarCambios() override;
    void showEvent(QShowEvent *event) override;
    // The daily salary and the lists are usable (the dialog edits and the tabulator is off).
    void habilitaSalario();
    // False when the tabulator is on and the classification is blank.
    bool sincronizaTabulador();
    QWidget *paginaPercepciones() const { return m_paginaPercepciones; }
    QWidget *paginaAnteriores() const { return m_paginaAnteriores; }
    void llenaListas();

private:
    void construye();
    void llenaDisponibles();
    void llenaSeleccion();
    // The catalogue entry of the code moves from the available list; its text, or the code with
    // "=< Ya no Existe >".
    QString tomaDisponible(const QString &codigo);
    void asignaTabulador();
    void asignaRangoSalarial();
    void rangoSalida();
    void autoSalClick();
    void invalidaFactor();
    Currency rangoMostrado() const;
    void muestraSemanal();
    void muestraDetalle();
    int agregaObjeto(const OtrasPer &per);
    std::vector<OtrasPer> escogidas() const;
    bool nordlake() const;
    bool editable() const;

    VelaDBNumero *m_salario = nullptr;
    QLabel *m_salarioLbl = nullptr;
    QLabel *m_semanal = nullptr;
    CheckTabla *m_autoSal = nullptr;
    VelaDBNumero *m_rango = nullptr;
    QLabel *m_rangoLbl = nullptr;
    VelaDBKeyLookup *m_tablaSS = nullptr;
    QPushButton *m_recalculo = nullptr;
    QWidget *m_paginaPercepciones = nullptr;
    QWidget *m_paginaAnteriores = nullptr;
    VelaSmartListBox *m_disponibles = nullptr;
    VelaSmartListBox *m_escogidos = nullptr;
    VelaSmartLists *m_listas = nullptr;
    std::vector<QWidget *> m_botonesListas;
    QPushButton *m_detalle = nullptr;
    QPointer<DatosPer> m_datosPer;
    // The perceptions the list entries carry, by index.
    std::vector<OtrasPer> m_objetos;
    Currency m_rangoSal;
    Currency m_oldSalario;
};

} // namespace cardo

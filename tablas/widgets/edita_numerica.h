#pragma once

#include "server_api/tablas/tablas_numeros.h"
#include "ui/forms/base_edicion_renglon.h"

class QComboBox;
class QToolButton;

namespace cardo {

class DmTablas;
class VelaClientDataSet;
class VelaDBEdit;
class VelaDBNumero;

// The edit dialog of one numeric table ("ISPT y Numéricas") with all its periods and brackets:
// the header above, its other columns on the page "Generales", and on the page "Tabla" the
// period chooser ("Vigencia:") with its add, delete and modify buttons over the brackets of the
// chosen period. The data module holds the table in its working sets and OK sends it whole.
class EditaNumerica final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    static constexpr int kDerecho = kDerechoNumericas;
    // The topic of the help file (also the dialog's help property).
    static constexpr int kAyuda = 70763;
    explicit EditaNumerica(DmTablas &dm, QWidget *parent = nullptr);

    QComboBox *vigencias() const { return m_vigencias; }
    QToolButton *agregarVigencia() const { return m_agregarVigencia; }
    QToolButton *borrarVigencia() const { return m_borrarVigencia; }
    QToolButton *cambiarVigencia() const { return m_cambiarVigencia; }
    QWidget *control(const QString &campo) const;
    void accept() override;

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void cancelarCambios() override;

private:
    void cargaVigencias();
    void habilitaRenglones(bool b);
    void vigenciaElegida(int indice);
    void accionVigencia(int accion);
    VelaClientDataSet &numericaSet(const char *nombre) const;

    DmTablas &m_dm;
    VelaDBNumero *m_codigo;
    VelaDBEdit *m_descripcion;
    VelaDBEdit *m_ingles;
    VelaDBNumero *m_numero;
    VelaDBEdit *m_texto;
    QComboBox *m_vigencias;
    QToolButton *m_agregarVigencia;
    QToolButton *m_borrarVigencia;
    QToolButton *m_cambiarVigencia;
};

// The header of one period of a numeric table: its start date and description. Its OK only
// posts the period; the numeric table's OK sends everything.
class EditaTArt80 final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditaTArt80(DmTablas &dm, QWidget *parent = nullptr);

protected:
    void conectaDatos() override;
    bool checkDerechos(BitDerecho bit) const override;
    void cancelarCambios() override;
    void escribirCambios() override;

private:
    VelaClientDataSet &numericaSet(const char *nombre) const;

    DmTablas &m_dm;
    class VelaDBFecha *m_inicio;
    VelaDBEdit *m_descripcion;
    VelaDBNumero *m_codigo;
    class QLabel *m_tabla;
};

} // namespace cardo

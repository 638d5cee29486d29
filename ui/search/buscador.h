#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace cardo {

class ClientDataSet;

// The one-field search of a screen's data set: OK moves the data set to the first row whose
// field starts with the typed text (ignoring case) and closes; when none does, it beeps and
// shows "¡ No Existe !". The integer variant takes up to five digits and looks the number up.
class Buscador : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit Buscador(bool entero = false, QWidget *parent = nullptr);

    void setDataset(ClientDataSet *dataset) { m_dataset = dataset; }
    void setCampo(const QString &campo) { m_campo = campo; }
    void setNombreLlave(const QString &nombre);
    void setNombreTabla(const QString &nombre);
    bool encontrado() const { return m_encontrado; }

    QLineEdit *codigo() const { return m_codigo; }
    QLabel *noExiste() const { return m_noExiste; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_entero;
    ClientDataSet *m_dataset = nullptr; // not owned
    QString m_campo;
    bool m_encontrado = false;
    QLabel *m_llaveLbl;
    QLineEdit *m_codigo;
    QLabel *m_noExiste;
};

// The record searches of query screens: they leave dataSet on the row found. An empty data set
// gives the information box; a code table is searched on a copy with the lookup search.
void buscaRegistro(const QString &nombreLlave, const QString &nombreTabla, const QString &campo,
                   ClientDataSet &dataSet);
void buscaRegistroEntero(const QString &nombreLlave, const QString &nombreTabla, const QString &campo,
                         ClientDataSet &dataSet);

} // namespace cardo

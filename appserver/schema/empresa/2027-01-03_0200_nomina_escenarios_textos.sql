-- The number, text and English name that a scenario keeps beside its description.
ALTER TABLE ESCENARIO ADD COLUMN EscenarioNumero DOUBLE PRECISION DEFAULT 0;
ALTER TABLE ESCENARIO ADD COLUMN EscenarioTexto VARCHAR(30) DEFAULT '';
ALTER TABLE ESCENARIO ADD COLUMN EscenarioIngles VARCHAR(30) DEFAULT '';

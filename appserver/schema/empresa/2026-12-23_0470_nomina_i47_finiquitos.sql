-- What a settlement writes into a payroll besides the days and hours it already keeps: the
-- additional hours, the vacation-premium days and the settlement's date.

ALTER TABLE NOMINA ADD COLUMN NO_ADICION DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE NOMINA ADD COLUMN NO_DIAS_PV DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE NOMINA ADD COLUMN NO_FEC_LIQ DATE;

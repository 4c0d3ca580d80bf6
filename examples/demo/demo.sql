-- The demo's device database: the items the items form lists and saves.
-- scripts/run makes demo.db from this text when the device folder has none.
create table item (id integer primary key, name text not null check (length(name) > 0));
insert into item (id, name) values (1, 'Apples');
insert into item (id, name) values (2, 'Pears');

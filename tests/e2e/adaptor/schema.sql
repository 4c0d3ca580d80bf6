-- The table every adaptor case starts from, made with the sqlite3 program.
create table item (id integer primary key, name varchar(40), price integer);
insert into item values (1, 'apple', 10);
insert into item values (2, 'pear', 20);
insert into item values (3, 'plum', 30);

#!/usr/bin/python3
"""Writes the official holiday schedule, 2004 to 2026, as the program's table: the days off
(休) and the make-up workdays (班) of each year's State Council notice.

    make_holiday_table.py OUTPUT.cpp

The data below is each notice's own wording of its items, cut to the sentences that give days:
the days off ("1月31日至2月6日放假调休，共7天", "6月2日放假，与周末连休", "4月5日放假，4月7日
（星期一）补休") and the workdays ("1月26日（星期日）、2月8日（星期六）上班"). The script reads
those sentences, so a weekday or a count of days that does not fit its dates stops it.

- "与周末连休": the weekend days joined to the days off are days off of the holiday too.
- "A放假，B补休": the days from A to B are all off, the weekend between them included.
- A date without its year is in the notice's year, except a December date of 元旦, which is in
  the December before it (元旦 2008 begins on 2007-12-30).
- A later notice of the same year either replaces an item (调整) or extends its days off
  (延长), the workdays that fall among the new days off then being days off.
"""

import datetime
import re
import sys
import unicodedata

FIRST_YEAR = 2004
LAST_YEAR = 2026
WEEKDAYS = "一二三四五六日"


def notice(year, title, issued, *items):
    return {"year": year, "title": title, "issued": issued, "items": items}


def item(name, days_off, workdays=None):
    return {"name": name, "off": days_off, "work": workdays}


def extension(name, last_day):
    return {"name": name, "extend": last_day}


# The 2004 and 2005 notices' texts were not found: their days are those reported when they
# were issued (2004) and those of the chinese-days package (2005), written in the form of the
# 2006 notice. These notices call 劳动节 and 国庆节 “五一” and “十一”.
NOTICES = (
    notice(2004, "国务院办公厅关于2004年部分节假日安排的通知", "2003-12, day not established",
           item("元旦", "1月1日放假1天"),
           item("春节", "1月22日—28日放假，共7天", "1月17日、18日上班"),
           item("劳动节", "5月1日—7日放假，共7天", "5月8日、9日上班"),
           item("国庆节", "10月1日—7日放假，共7天", "10月9日、10日上班")),
    notice(2005, "国务院办公厅关于2005年部分节假日安排的通知", "date not established",
           item("元旦", "1月1日—3日放假，共3天"),
           item("春节", "2月9日—15日放假，共7天", "2月5日、6日上班"),
           item("劳动节", "5月1日—7日放假，共7天", "4月30日、5月8日上班"),
           item("国庆节", "10月1日—7日放假，共7天", "10月8日、9日上班")),
    notice(2006, "国务院办公厅关于2006年部分节假日安排的通知", "2005-12-16",
           item("元旦", "1月1日—3日放假，共3天", "12月31日（星期六）上班"),
           item("春节", "1月29日—2月4日放假，共7天", "1月28日、2月5日上班"),
           item("劳动节", "5月1日—7日放假，共7天", "4月29日、30日上班"),
           item("国庆节", "10月1日—7日放假，共7天", "9月30日、10月8日上班")),
    notice(2007, "国务院办公厅关于2007年部分节假日安排的通知", "2006-12-14",
           item("元旦", "1月1日—3日放假，共3天",
                "2006年12月30日（星期六）、31日（星期日）上班"),
           item("春节", "2月18日—24日放假，共7天", "17日、25日上班"),
           item("劳动节", "5月1日—7日放假，共7天", "4月28日、29日上班"),
           item("国庆节", "10月1日—7日放假，共7天", "9月29日、30日上班")),
    notice(2008, "国务院办公厅关于2008年部分节假日安排的通知", "2007-12, day not established",
           item("元旦", "2007年12月30日—2008年1月1日放假，共3天", "12月29日（星期六）上班"),
           item("春节", "2月6日—12日放假，共7天", "2月2日（星期六）、2月3日（星期日）上班"),
           item("清明节", "4月4日—6日放假，共3天"),
           item("劳动节", "5月1日—3日放假，共3天", "5月4日（星期日）上班"),
           item("端午节", "6月7日—9日放假，共3天"),
           item("中秋节", "9月13日—15日放假，共3天"),
           item("国庆节", "9月29日—10月5日放假，共7天", "9月27日（星期六）、9月28日（星期日）上班")),
    notice(2009, "国务院办公厅关于2009年部分节假日安排的通知", "2008-12, day not established",
           item("元旦", "1月1日至3日放假，共3天", "1月4日（星期日）上班"),
           item("春节", "1月25日至31日放假，共7天", "1月24日（星期六）、2月1日（星期日）上班"),
           item("清明节", "4月4日至6日放假，共3天"),
           item("劳动节", "5月1日至3日放假，共3天"),
           item("端午节", "5月28日至30日放假，共3天", "5月31日（星期日）上班"),
           item("国庆节、中秋节", "10月1日至8日放假，共8天",
                "9月27日（星期日）、10月10日（星期六）上班")),
    notice(2010, "国务院办公厅关于2010年部分节假日安排的通知", "2009-12-07",
           item("元旦", "1月1日至3日放假公休，共3天"),
           item("春节", "2月13日至19日放假调休，共7天", "2月20日（星期六）、21日（星期日）上班"),
           item("清明节", "4月3日至5日放假公休，共3天"),
           item("劳动节", "5月1日至3日放假公休，共3天"),
           item("端午节", "6月14日至16日放假调休，共3天", "6月12日（星期六）、13日（星期日）上班"),
           item("中秋节", "9月22日至24日放假调休，共3天", "9月19日（星期日）、25日（星期六）上班"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月26日（星期日）、10月9日（星期六）上班")),
    notice(2011, "国务院办公厅关于2011年部分节假日安排的通知", "2010-12-09",
           item("元旦", "1月1日至3日放假公休，共3天"),
           item("春节", "2月2日（农历除夕）至8日放假调休，共7天",
                "1月30日（星期日）、2月12日（星期六）上班"),
           item("清明节", "4月3日至5日放假调休，共3天", "4月2日（星期六）上班"),
           item("劳动节", "4月30日至5月2日放假公休，共3天"),
           item("端午节", "6月4日至6日放假公休，共3天"),
           item("中秋节", "9月10日至12日放假公休，共3天"),
           item("国庆节", "10月1日至7日放假调休，共7天", "10月8日（星期六）、10月9日（星期日）上班")),
    notice(2012, "国务院办公厅关于2012年部分节假日安排的通知", "2011-12-05",
           item("元旦", "2012年1月1日至3日放假调休，共3天", "2011年12月31日（星期六）上班"),
           item("春节", "1月22日至28日放假调休，共7天", "1月21日（星期六）、1月29日（星期日）上班"),
           item("清明节", "4月2日至4日放假调休，共3天", "3月31日（星期六）、4月1日（星期日）上班"),
           item("劳动节", "4月29日至5月1日放假调休，共3天", "4月28日（星期六）上班"),
           item("端午节", "6月22日至24日放假公休，共3天"),
           item("中秋节、国庆节", "9月30日至10月7日放假调休，共8天", "9月29日（星期六）上班")),
    notice(2013, "国务院办公厅关于2013年部分节假日安排的通知", "2012-12-08",
           item("元旦", "1月1日至3日放假调休，共3天", "1月5日（星期六）、1月6日（星期日）上班"),
           item("春节", "2月9日至15日放假调休，共7天", "2月16日（星期六）、2月17日（星期日）上班"),
           item("清明节", "4月4日至6日放假调休，共3天", "4月7日（星期日）上班"),
           item("劳动节", "4月29日至5月1日放假调休，共3天",
                "4月27日（星期六）、4月28日（星期日）上班"),
           item("端午节", "6月10日至12日放假调休，共3天", "6月8日（星期六）、6月9日（星期日）上班"),
           item("中秋节", "9月19日至21日放假调休，共3天", "9月22日（星期日）上班"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月29日（星期日）、10月12日（星期六）上班")),
    notice(2014, "国务院办公厅关于2014年部分节假日安排的通知", "2013-12-11",
           item("元旦", "1月1日放假1天"),
           item("春节", "1月31日至2月6日放假调休，共7天", "1月26日（星期日）、2月8日（星期六）上班"),
           item("清明节", "4月5日放假，4月7日（星期一）补休"),
           item("劳动节", "5月1日至3日放假调休，共3天", "5月4日（星期日）上班"),
           item("端午节", "6月2日放假，与周末连休"),
           item("中秋节", "9月8日放假，与周末连休"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月28日（星期日）、10月11日（星期六）上班")),
    notice(2015, "国务院办公厅关于2015年部分节假日安排的通知", "2014-12-16",
           item("元旦", "1月1日至3日放假调休，共3天", "1月4日（星期日）上班"),
           item("春节", "2月18日至24日放假调休，共7天", "2月15日（星期日）、2月28日（星期六）上班"),
           item("清明节", "4月5日放假，4月6日（星期一）补休"),
           item("劳动节", "5月1日放假，与周末连休"),
           item("端午节", "6月20日放假，6月22日（星期一）补休"),
           item("中秋节", "9月27日放假"),
           item("国庆节", "10月1日至7日放假调休，共7天", "10月10日（星期六）上班")),
    notice(2015, "国务院关于中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日调休放假的通知",
           "2015-05-13",
           item("中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日", "9月3日至5日调休放假，共3天",
                "9月6日（星期日）上班")),
    notice(2016, "国务院办公厅关于2016年部分节假日安排的通知", "2015-12-10",
           item("元旦", "1月1日放假，与周末连休"),
           item("春节", "2月7日至13日放假调休，共7天", "2月6日（星期六）、2月14日（星期日）上班"),
           item("清明节", "4月4日放假，与周末连休"),
           item("劳动节", "5月1日放假，5月2日（星期一）补休"),
           item("端午节", "6月9日至11日放假调休，共3天", "6月12日（星期日）上班"),
           item("中秋节", "9月15日至17日放假调休，共3天", "9月18日（星期日）上班"),
           item("国庆节", "10月1日至7日放假调休，共7天", "10月8日（星期六）、10月9日（星期日）上班")),
    notice(2017, "国务院办公厅关于2017年部分节假日安排的通知", "2016-12-01",
           item("元旦", "1月1日放假，1月2日（星期一）补休"),
           item("春节", "1月27日至2月2日放假调休，共7天", "1月22日（星期日）、2月4日（星期六）上班"),
           item("清明节", "4月2日至4日放假调休，共3天", "4月1日（星期六）上班"),
           item("劳动节", "5月1日放假，与周末连休"),
           item("端午节", "5月28日至30日放假调休，共3天", "5月27日（星期六）上班"),
           item("中秋节、国庆节", "10月1日至8日放假调休，共8天", "9月30日（星期六）上班")),
    notice(2018, "国务院办公厅关于2018年部分节假日安排的通知", "2017-11-30",
           item("元旦", "1月1日放假，与周末连休"),
           item("春节", "2月15日至21日放假调休，共7天", "2月11日（星期日）、2月24日（星期六）上班"),
           item("清明节", "4月5日至7日放假调休，共3天", "4月8日（星期日）上班"),
           item("劳动节", "4月29日至5月1日放假调休，共3天", "4月28日（星期六）上班"),
           item("端午节", "6月18日放假，与周末连休"),
           item("中秋节", "9月24日放假，与周末连休"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月29日（星期六）、9月30日（星期日）上班")),
    notice(2019, "国务院办公厅关于2019年部分节假日安排的通知", "2018-12-04",
           item("元旦", "2018年12月30日至2019年1月1日放假调休，共3天",
                "2018年12月29日（星期六）上班"),
           item("春节", "2月4日至10日放假调休，共7天", "2月2日（星期六）、2月3日（星期日）上班"),
           item("清明节", "4月5日放假，与周末连休"),
           item("劳动节", "5月1日放假"),
           item("端午节", "6月7日放假，与周末连休"),
           item("中秋节", "9月13日放假，与周末连休"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月29日（星期日）、10月12日（星期六）上班")),
    notice(2019, "国务院办公厅关于调整2019年劳动节假期安排的通知", "2019-03-22",
           item("劳动节", "2019年5月1日至4日放假调休，共4天",
                "4月28日（星期日）、5月5日（星期日）上班")),
    notice(2020, "国务院办公厅关于2020年部分节假日安排的通知", "2019-11-21",
           item("元旦", "2020年1月1日放假，共1天"),
           item("春节", "1月24日至30日放假调休，共7天", "1月19日（星期日）、2月1日（星期六）上班"),
           item("清明节", "4月4日至6日放假调休，共3天"),
           item("劳动节", "5月1日至5日放假调休，共5天", "4月26日（星期日）、5月9日（星期六）上班"),
           item("端午节", "6月25日至27日放假调休，共3天", "6月28日（星期日）上班"),
           item("国庆节、中秋节", "10月1日至8日放假调休，共8天",
                "9月27日（星期日）、10月10日（星期六）上班")),
    notice(2020, "国务院办公厅关于延长2020年春节假期的通知", "2020-01-26",
           extension("春节", "2月2日（农历正月初九，星期日）")),
    notice(2021, "国务院办公厅关于2021年部分节假日安排的通知", "2020-11-25",
           item("元旦", "2021年1月1日至3日放假，共3天"),
           item("春节", "2月11日至17日放假调休，共7天", "2月7日（星期日）、2月20日（星期六）上班"),
           item("清明节", "4月3日至5日放假调休，共3天"),
           item("劳动节", "5月1日至5日放假调休，共5天", "4月25日（星期日）、5月8日（星期六）上班"),
           item("端午节", "6月12日至14日放假，共3天"),
           item("中秋节", "9月19日至21日放假调休，共3天", "9月18日（星期六）上班"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月26日（星期日）、10月9日（星期六）上班")),
    notice(2022, "国务院办公厅关于2022年部分节假日安排的通知", "2021-10-25",
           item("元旦", "2022年1月1日至3日放假，共3天"),
           item("春节", "1月31日至2月6日放假调休，共7天", "1月29日（星期六）、1月30日（星期日）上班"),
           item("清明节", "4月3日至5日放假调休，共3天", "4月2日（星期六）上班"),
           item("劳动节", "4月30日至5月4日放假调休，共5天", "4月24日（星期日）、5月7日（星期六）上班"),
           item("端午节", "6月3日至5日放假，共3天"),
           item("中秋节", "9月10日至12日放假，共3天"),
           item("国庆节", "10月1日至7日放假调休，共7天", "10月8日（星期六）、10月9日（星期日）上班")),
    notice(2023, "国务院办公厅关于2023年部分节假日安排的通知", "2022-12-08",
           item("元旦", "2022年12月31日至2023年1月2日放假调休，共3天"),
           item("春节", "1月21日至27日放假调休，共7天", "1月28日（星期六）、1月29日（星期日）上班"),
           item("清明节", "4月5日放假，共1天"),
           item("劳动节", "4月29日至5月3日放假调休，共5天", "4月23日（星期日）、5月6日（星期六）上班"),
           item("端午节", "6月22日至24日放假调休，共3天", "6月25日（星期日）上班"),
           item("中秋节、国庆节", "9月29日至10月6日放假调休，共8天",
                "10月7日（星期六）、10月8日（星期日）上班")),
    notice(2024, "国务院办公厅关于2024年部分节假日安排的通知", "2023-10-25",
           item("元旦", "1月1日放假，与周末连休"),
           item("春节", "2月10日至17日放假调休，共8天", "2月4日（星期日）、2月18日（星期日）上班"),
           item("清明节", "4月4日至6日放假调休，共3天", "4月7日（星期日）上班"),
           item("劳动节", "5月1日至5日放假调休，共5天", "4月28日（星期日）、5月11日（星期六）上班"),
           item("端午节", "6月10日放假，与周末连休"),
           item("中秋节", "9月15日至17日放假调休，共3天", "9月14日（星期六）上班"),
           item("国庆节", "10月1日至7日放假调休，共7天", "9月29日（星期日）、10月12日（星期六）上班")),
    notice(2025, "国务院办公厅关于2025年部分节假日安排的通知", "2024-11-12",
           item("元旦", "1月1日（周三）放假1天，不调休"),
           item("春节", "1月28日（农历除夕、周二）至2月4日（农历正月初七、周二）放假调休，共8天",
                "1月26日（周日）、2月8日（周六）上班"),
           item("清明节", "4月4日（周五）至6日（周日）放假，共3天"),
           item("劳动节", "5月1日（周四）至5日（周一）放假调休，共5天", "4月27日（周日）上班"),
           item("端午节", "5月31日（周六）至6月2日（周一）放假，共3天"),
           item("国庆节、中秋节", "10月1日（周三）至8日（周三）放假调休，共8天",
                "9月28日（周日）、10月11日（周六）上班")),
    notice(2026, "国务院办公厅关于2026年部分节假日安排的通知", "2025-11-04",
           item("元旦", "1月1日（周四）至3日（周六）放假调休，共3天", "1月4日（周日）上班"),
           item("春节", "2月15日（农历腊月二十八、周日）至23日（农历正月初七、周一）放假调休，共9天",
                "2月14日（周六）、2月28日（周六）上班"),
           item("清明节", "4月4日（周六）至6日（周一）放假，共3天"),
           item("劳动节", "5月1日（周五）至5日（周二）放假调休，共5天", "5月9日（周六）上班"),
           item("端午节", "6月19日（周五）至21日（周日）放假，共3天"),
           item("中秋节", "9月25日（周五）至27日（周日）放假，共3天"),
           item("国庆节", "10月1日（周四）至7日（周三）放假调休，共7天",
                "9月20日（周日）、10月10日（周六）上班")),
)

# A date as the notices write it, with what they put in brackets after it.
DATE = re.compile(r"(?:(\d{4})年)?(?:(\d{1,2})月)?(\d{1,2})日(?:（([^）]*)）)?")
WEEKDAY_NOTE = re.compile(r"(?:星期|周)([一二三四五六日])")


class DateReader:
    """Reads dates in a notice's item, carrying a year and a month left out from the last date."""

    def __init__(self, notice_year, holiday):
        self.notice_year = notice_year
        self.holiday = holiday
        self.year = None
        self.month = None

    def read(self, text, where):
        match = DATE.match(text, where)
        if not match:
            raise ValueError(f"no date at {text[where:]!r}")
        year, month, day, note = match.groups()
        if month is not None:
            self.month = int(month)
        if year is not None:
            self.year = int(year)
        elif month is not None:
            self.year = self.notice_year
            if self.holiday == "元旦" and self.month == 12:
                self.year -= 1
        if self.month is None or self.year is None:
            raise ValueError(f"{text!r}: a day without its month")
        date = datetime.date(self.year, self.month, int(day))
        weekday = WEEKDAY_NOTE.search(note or "")
        if weekday and WEEKDAYS[date.weekday()] != weekday.group(1):
            raise ValueError(f"{text!r}: {date} is not a 星期{weekday.group(1)}")
        return date, match.end()


def joined_weekend(first, last):
    while (first - datetime.timedelta(days=1)).weekday() >= 5:
        first -= datetime.timedelta(days=1)
    while (last + datetime.timedelta(days=1)).weekday() >= 5:
        last += datetime.timedelta(days=1)
    return first, last


def days_off(reader, text):
    """The first and last day off that an item's sentence gives."""
    first, where = reader.read(text, 0)
    last = first
    if text[where] in "至—":
        last, where = reader.read(text, where + 1)
    head = re.compile(r"(?:调休)?放假(?:调休|公休)?(?:1天)?").match(text, where)
    if not head:
        raise ValueError(f"{text!r}: no 放假 after the dates")
    count = None
    for clause in filter(None, text[head.end():].split("，")):
        if clause == "与周末连休":
            first, last = joined_weekend(first, last)
        elif clause.endswith("补休"):
            last, end = reader.read(clause, 0)
            if clause[end:] != "补休":
                raise ValueError(f"{text!r}: {clause!r}")
        elif re.fullmatch(r"共\d+天", clause):
            count = int(clause[1:-1])
        elif clause != "不调休":
            raise ValueError(f"{text!r}: {clause!r} is not understood")
    if count is not None and count != (last - first).days + 1:
        raise ValueError(f"{text!r}: {first} to {last} is not {count} days")
    return first, last


def workdays(reader, text):
    if not text.endswith("上班"):
        raise ValueError(f"{text!r}: no 上班")
    dates, where = [], 0
    while True:
        date, where = reader.read(text, where)
        dates.append(date)
        if text[where] != "、":
            break
        where += 1
    if text[where:] != "上班":
        raise ValueError(f"{text!r}: {text[where:]!r} is not understood")
    return dates


def schedule_of(notices):
    """Per year: its notices, and per holiday its days off and workdays, in the notices' order."""
    years = {}
    for entry in notices:
        titles, holidays = years.setdefault(entry["year"], ([], {}))
        titles.append(f"{entry['title']} ({entry['issued']})")
        for part in entry["items"]:
            reader = DateReader(entry["year"], part["name"])
            if "extend" in part:
                first, _, work = holidays[part["name"]]
                last, _ = reader.read(part["extend"], 0)
                holidays[part["name"]] = (first, last, [d for d in work if not first <= d <= last])
                continue
            first, last = days_off(reader, part["off"])
            work = workdays(reader, part["work"]) if part["work"] else []
            holidays[part["name"]] = (first, last, work)
    if sorted(years) != list(range(FIRST_YEAR, LAST_YEAR + 1)):
        raise ValueError("a year without its notice")
    return years


def runs_of(first, last, work):
    runs = [(first, (last - first).days + 1, "kDayOff")]
    for date in sorted(work):
        previous = runs[-1]
        if previous[2] == "kMakeUpWorkday" and previous[0] + datetime.timedelta(previous[1]) == date:
            runs[-1] = (previous[0], previous[1] + 1, previous[2])
        else:
            runs.append((date, 1, "kMakeUpWorkday"))
    return runs


def columns(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def commented(rows):
    """Lines of code with their comments in one column, as clang-format aligns them."""
    column = max(columns(code) for code, _ in rows) + 2
    return [code + " " * (column - columns(code)) + "// " + comment for code, comment in rows]


def table_source(years):
    names = []
    for _, holidays in years.values():
        names += [name for name in holidays if name not in names]
    lines = [
        "// Written by calendar/make_holiday_table.py from the State Council's notices; change the",
        "// script, not this file.",
        "",
        '#include "calendar/holiday_table.h"',
        "",
        "namespace morvane {",
        "namespace {",
        "",
        "constexpr std::string_view kNames[] = {",
    ]
    lines += commented([(f'    "{name}",', str(index)) for index, name in enumerate(names)])
    lines += ["};", "", "using enum WorkdayMark;", "", "constexpr ScheduleRun kRuns[] = {"]
    for year, (titles, holidays) in years.items():
        lines += [f"    // {title}" for title in titles]
        runs = []
        for name, (first, last, work) in holidays.items():
            runs += [(run, name) for run in runs_of(first, last, work)]
        lines += commented([
            (f"    {{{year}, {date.month}, {date.day}, {length}, {mark}, {names.index(name)}}},",
             str(date)) for (date, length, mark), name in sorted(runs)
        ])
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "const std::span<const std::string_view> kScheduleHolidayNames = kNames;",
        "const std::span<const ScheduleRun> kScheduleRuns = kRuns;",
        "",
        "}  // namespace morvane",
        "",
    ]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1].strip())
    source = table_source(schedule_of(NOTICES))
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as out:
        out.write(source)


if __name__ == "__main__":
    main()
